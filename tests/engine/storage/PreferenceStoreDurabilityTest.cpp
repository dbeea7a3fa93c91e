// A game killed in the middle of a frame keeps every frame it finished.
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/PreferenceStore.hpp"
#include "tests/engine/storage/TempFolder.hpp"

namespace {

constexpr int kWritesPerFrame = 200;
constexpr int kFramesBeforeKill = 25;

std::string FrameKey(int frame, int i) { return "frame_" + std::to_string(frame) + "_" + std::to_string(i); }

// The child: frames of writes, each ended by a flush and then reported on the pipe.
[[noreturn]] void WriteFramesUntilKilled(const std::string& path, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  engine::PreferenceStore store;
  if (!store.Open(path)) _exit(3);
  for (int frame = 1; frame < 100000; ++frame) {
    for (int i = 0; i < kWritesPerFrame; ++i) store.SetInt(FrameKey(frame, i), frame * 1000 + i);
    store.SetString("last_frame", std::to_string(frame));
    if (!store.Flush()) _exit(4);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(5);
  }
  _exit(6);
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "can't open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    result = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : sqlite3_errmsg(db);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return result;
}

TEST(PreferenceStoreDurabilityTest, KillMidFrameKeepsEveryCompletedFrameAndAHealthyFile) {
  test_storage::TempFolder folder;
  const std::string path = folder.File("profile.db");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    WriteFramesUntilKilled(path, pipeFds[1]);
  }
  close(pipeFds[1]);
  int reported = 0;
  while (reported < kFramesBeforeKill) {
    int frame = 0;
    if (read(pipeFds[0], &frame, sizeof frame) != sizeof frame) break;
    reported = frame;
  }
  kill(child, SIGKILL);  // the child is already busy with the next frame
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFds[0]);
  ASSERT_EQ(reported, kFramesBeforeKill) << "the child stopped early, status " << status;
  ASSERT_TRUE(WIFSIGNALED(status));

  // The file as the killed game left it.
  EXPECT_EQ(IntegrityCheck(path), "ok");

  engine::PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  const int last = std::stoi(store.GetString("last_frame", "0"));
  EXPECT_GE(last, reported);
  for (int frame = 1; frame <= last; ++frame) {
    for (int i = 0; i < kWritesPerFrame; ++i) {
      ASSERT_EQ(store.GetInt(FrameKey(frame, i), -1), frame * 1000 + i) << FrameKey(frame, i);
    }
  }
  // The interrupted frame is all or nothing: none of it is there.
  EXPECT_FALSE(store.HasKey(FrameKey(last + 1, 0)));
  EXPECT_FALSE(store.HasKey(FrameKey(last + 1, kWritesPerFrame - 1)));
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
