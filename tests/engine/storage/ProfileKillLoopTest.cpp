// A game killed again and again, with its profile damaged between the runs,
// starts every time from disk and keeps what it had backed up.
#include <csignal>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "tests/engine/storage/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kRuns = 100;
constexpr int kFramesPerRun = 4;

struct Report {
  int startedAt;  // the progress the run found
  int progress;   // the progress it has committed and backed up
  int onDisk;     // 1 when it runs from the file, 0 in memory
};

// The child: one run of the game, reporting after every frame.
[[noreturn]] void Play(const std::string& path, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  engine::log::SetLevel(engine::log::Level::Off);  // the damage is expected
  engine::PreferenceStore store;
  const bool opened = store.Open(path);
  store.SetBackupInterval(0ms);  // each frame stands in for the few minutes between real backups
  Report report{store.GetInt("progress", 0), store.GetInt("progress", 0), opened && !store.IsInMemory() ? 1 : 0};
  for (int frame = 0; frame < 100000; ++frame) {
    store.SetInt("progress", ++report.progress);
    store.SetString("garage_" + std::to_string(report.progress % 40), std::string(300, char('a' + frame % 26)));
    if (!store.Flush()) _exit(4);
    if (write(reportFd, &report, sizeof report) != sizeof report) _exit(5);
  }
  _exit(6);
}

void FlipBytes(const std::string& path, std::streamoff at, int count) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  for (int i = 0; i < count; ++i) {
    file.seekg(at + i);
    const int byte = file.get();
    if (byte == EOF) return;
    file.seekp(at + i);
    file.put(static_cast<char>(byte ^ 0xff));
  }
}

// The damage done to the files between two runs; run % 5 picks it.
void Damage(const std::string& path, int run) {
  std::error_code ec;
  switch (run % 5) {
    case 0: break;  // a plain kill
    case 1: fs::resize_file(path, fs::file_size(path, ec) / 2, ec); break;
    case 2: FlipBytes(path, 100, 12); break;  // the header of the first page
    case 3: fs::resize_file(path, 0, ec); break;
    case 4: fs::remove(path + "-wal", ec); break;
  }
}

TEST(ProfileKillLoopTest, EveryStartComesBackWithTheBackedUpProgress) {
  test_storage::TempFolder folder;
  const std::string path = folder.File("profile.db");
  int kept = 0;  // progress committed and backed up by the last run
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Play(path, fds[1]);
    }
    close(fds[1]);
    Report report{-1, -1, -1};
    for (int frame = 0; frame < kFramesPerRun; ++frame)
      if (read(fds[0], &report, sizeof report) != sizeof report) break;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended on its own, status " << status;
    EXPECT_EQ(report.onDisk, 1);
    EXPECT_GE(report.startedAt, kept);
    kept = report.progress;
    Damage(path, run);
  }
}

}  // namespace
