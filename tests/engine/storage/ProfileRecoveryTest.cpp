// How the profile store comes back from damage on disk, and how it keeps its backup.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/PreferenceStore.hpp"
#include "tests/engine/storage/TempFolder.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/engine/storage/CommittedValues.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using testing_support::LogCapture;
using test_storage::ReadCommittedInt;
using test_storage::TempFolder;
using namespace std::chrono_literals;

std::string Backup(const std::string& path) { return path + std::string(PreferenceStore::kBackupSuffix); }


void Exec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// One session that stores `coins` and quits normally.
void PlaySession(const std::string& path, int coins) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("coins", coins);
  store.SetString("car_3", "bought");
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// Damage that passes for a database, or not, found at the next start: the file is
// set aside, the backup of the last session comes back and the log says so.
TEST(ProfileRecoveryTest, DamageFoundAtStartRestoresTheLastSession) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& path);
    const char* problem;
  };
  const Case cases[] = {
      // One flipped bit in the schema renames a column; the integrity check still says ok.
      {"renamed column", [](const std::string& path) { Exec(path, "ALTER TABLE prefs RENAME COLUMN key TO kez"); },
       "no such column: key"},
      {"renamed table", [](const std::string& path) { Exec(path, "ALTER TABLE prefs RENAME TO prefz"); },
       "the file holds no table of values"},
      {"zero length", [](const std::string& path) { fs::resize_file(path, 0); }, "the file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.File("profile.db");
    PlaySession(path, 700);
    c.damage(path);

    LogCapture log;
    {
      PreferenceStore store;
      ASSERT_TRUE(store.Open(path));
      EXPECT_FALSE(store.IsInMemory());
      EXPECT_EQ(store.GetInt("coins"), 700);
      EXPECT_EQ(store.GetString("car_3"), "bought");
      const auto errors = log.At(engine::log::Level::Error);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("restored the backup of "), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("(2 values)"), std::string::npos) << errors[0];
    }
    // The good backup was not replaced by what was found, and the next start is clean.
    EXPECT_EQ(ReadCommittedInt(Backup(path), "coins"), 700);
    LogCapture next;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("coins"), 700);
    EXPECT_TRUE(next.At(engine::log::Level::Error).empty());
  }
}

TEST(ProfileRecoveryTest, TheLogSaysWhenThereWasNothingToRestore) {
  TempFolder folder;
  const std::string path = folder.File("profile.db");
  { std::ofstream(path) << "not a database"; }
  {
    LogCapture log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    ASSERT_EQ(log.At(engine::log::Level::Error).size(), 1u);
    EXPECT_NE(log.At(engine::log::Level::Error)[0].find("started a fresh store: no usable backup"), std::string::npos);
  }
  // A backup that holds nothing is named as such, never as a restored profile.
  { std::ofstream(path) << "not a database"; }
  LogCapture log;
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  ASSERT_EQ(log.At(engine::log::Level::Error).size(), 1u);
  EXPECT_NE(log.At(engine::log::Level::Error)[0].find("restored the backup, which holds no values"), std::string::npos)
      << log.At(engine::log::Level::Error)[0];
}

TEST(ProfileRecoveryTest, BackupFollowsPlayOnATimerAndIsNeverEmptied) {
  TempFolder folder;
  const std::string path = folder.File("profile.db");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetBackupInterval(0ms);
  store.SetInt("coins", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadCommittedInt(Backup(path), "coins"), 1);  // the first session is covered as it goes

  store.SetBackupInterval(1h);
  store.SetInt("coins", 2);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadCommittedInt(Backup(path), "coins"), 1);  // not due yet
  EXPECT_EQ(store.BackupString("car"), std::nullopt);
  ASSERT_TRUE(store.BackUp());                    // a scene change
  EXPECT_EQ(ReadCommittedInt(Backup(path), "coins"), 2);

  LogCapture log;
  store.DeleteAll();
  EXPECT_TRUE(store.BackUp());
  EXPECT_EQ(ReadCommittedInt(Backup(path), "coins"), 2);
  EXPECT_TRUE(Contains(log.At(engine::log::Level::Warning), "the store holds no values; kept the backup of"));

  // What the backup held at open stays at hand, whatever later copies hold.
  store.SetString("car", "red");
  store.Close();
  ASSERT_TRUE(store.Open(path));
  store.SetString("car", "blue");
  ASSERT_TRUE(store.BackUp());
  EXPECT_EQ(store.BackupString("car"), "red");
  EXPECT_EQ(store.GetString("car"), "blue");
}

TEST(ProfileRecoveryTest, ProfileFilesAreThePlayersAlone) {
  TempFolder folder;
  const std::string path = folder.Path() + "/data/streetline/profile.db";
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("coins", 1);
  ASSERT_TRUE(store.BackUp());
  const auto mode = [](const std::string& p) { return fs::status(p).permissions() & fs::perms::all; };
  using fs::perms;
  EXPECT_EQ(mode(folder.Path() + "/data"), perms::owner_all);
  EXPECT_EQ(mode(folder.Path() + "/data/streetline"), perms::owner_all);
  for (const std::string& file : {path, path + "-wal", Backup(path)})
    EXPECT_EQ(mode(file), perms::owner_read | perms::owner_write) << file;
  // Reading the backup leaves nothing beside it, and quitting leaves only the two files.
  EXPECT_EQ(store.BackupString("coins"), std::nullopt);
  store.Close();
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.Path() + "/data/streetline")) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"profile.db", "profile.db.bak"}));
}

// Makes a folder unwritable even for root (the immutable flag), else by its mode.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& path) : _path(path) { _done = SetImmutable(true) || ::chmod(path.c_str(), 0500) == 0; }
  ~ReadOnlyFolder() {
    SetImmutable(false);
    ::chmod(_path.c_str(), 0700);
  }
  bool Holds() const {
    const std::string probe = _path + "/probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
    }
    return _done && fd < 0;
  }

 private:
  bool SetImmutable(bool on) {
    const int fd = ::open(_path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
  }
  std::string _path;
  bool _done = false;
};

TEST(ProfileRecoveryTest, ReadOnlyFolderIsReadAndSaysNothingIsSaved) {
  TempFolder folder;
  const std::string path = folder.File("profile.db");
  PlaySession(path, 700);
  auto readOnly = std::make_optional<ReadOnlyFolder>(folder.Path());
  if (!readOnly->Holds()) GTEST_SKIP() << "this file system lets every folder be written";

  LogCapture log;
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.GetInt("coins"), 700);
    EXPECT_TRUE(Contains(log.At(engine::log::Level::Warning), "nothing is saved this run"));
    store.SetInt("coins", 800);  // this run goes on with it
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("coins"), 800);
  }
  EXPECT_TRUE(log.At(engine::log::Level::Error).empty());
  readOnly.reset();
  EXPECT_EQ(ReadCommittedInt(path, "coins"), 700);
  EXPECT_EQ(ReadCommittedInt(Backup(path), "coins"), 700);
}

}  // namespace
