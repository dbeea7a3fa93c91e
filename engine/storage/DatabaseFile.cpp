/*
 * Checks, copies, moves and replaces SQLite files for a store that keeps its own connection. The
 * functions share no state and report through a return value plus a text for the log. BackUp and
 * Restore use the same page copier, and a backup counts as usable only if HealthyValues finds that
 * it passes the integrity check and its prefs table can be counted. A count or generation of -1
 * means it could not be read, while 0 is a real answer.
 */
#include "engine/storage/DatabaseFile.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/PrivateFiles.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/storage/SqliteStatement.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string LocalTime(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  // Room for the longest format used here, 19 characters and the terminator; strftime leaves the
  // buffer unspecified if the text does not fit.
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined counts as absent.
  return fs::exists(path, ec);
}

// Copies every page of `from` into `to` in one pass.
bool CopyPages(sqlite3* from, sqlite3* to) {
  sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
  if (!copy) return false;
  const int stepped = sqlite3_backup_step(copy, -1);
  // Finish is called even after a failed step, because it releases the backup handle. A step
  // stopped by a lock is not retried; the copy simply fails.
  const int finished = sqlite3_backup_finish(copy);
  return stepped == SQLITE_DONE && finished == SQLITE_OK;
}

// A connection that closes itself.
struct Connection {
  sqlite3* db = nullptr;
  // SQLite usually hands out a handle even when opening fails. It carries the error message and
  // still has to be closed; closing null does nothing.
  ~Connection() { sqlite3_close(db); }
  bool Open(const std::string& path, int flags) { return sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK; }
};

// The values in a healthy copy, or -1 when the copy is missing or unhealthy.
std::int64_t HealthyValues(const std::string& path, std::string& problem) {
  if (!Exists(path)) {
    problem = "there is none";
    return -1;
  }
  Connection copy;
  if (!copy.Open(path, SQLITE_OPEN_READONLY)) {
    problem = sqlite3_errmsg(copy.db);
    return -1;
  }
  if (DatabaseFile::Check(copy.db, problem) != DatabaseFile::Health::Healthy) return -1;
  const std::int64_t values = DatabaseFile::CountValues(copy.db);
  if (values < 0) problem = "it holds no store";
  return values;
}

}  // namespace

DatabaseFile::Health DatabaseFile::Check(sqlite3* db, std::string& problem) {
  sqlite::Statement check(db, "PRAGMA integrity_check");
  if (check && check.Step() == SQLITE_ROW) {
    const std::string first = check.ColumnText(0);
    if (first == "ok") return Health::Healthy;
    problem = first;
    std::replace(problem.begin(), problem.end(), '\n', ' ');  // keep the log on one line
    return Health::Damaged;
  }
  // Read right after the failing call, before anything else runs on the connection.
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  problem = sqlite3_errmsg(db);
  // When the check cannot even run, only these two codes blame the contents. Others, such as a
  // lock, must not get a good file moved aside.
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Health::Damaged : Health::Unreachable;
}

// Damaged means the file holds something that is not our store (a schema that does
// not fit counts); anything else (permissions, locks, I/O) is left alone.
DatabaseFile::Health DatabaseFile::Classify(int errorCode) {
  // The low byte is the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff is 10,
  // SQLITE_IOERR, so it ends as Unreachable.
  switch (errorCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
      return Health::Damaged;
    default:
      return Health::Unreachable;
  }
}

std::int64_t DatabaseFile::Generation(sqlite3* db) {
  sqlite::Statement version(db, "PRAGMA user_version");
  // A new database has user_version 0, so 0 means no counted commits rather than a failure.
  return version && version.Step() == SQLITE_ROW ? version.ColumnInt(0) : -1;
}

std::int64_t DatabaseFile::Generation(const std::string& path) {
  if (!Exists(path)) return -1;
  Connection file;
  return file.Open(path, SQLITE_OPEN_READONLY) ? Generation(file.db) : -1;
}

std::int64_t DatabaseFile::CountValues(sqlite3* db) {
  sqlite::Statement count(db, "SELECT count(*) FROM prefs");
  if (!count || count.Step() != SQLITE_ROW) return -1;
  return count.ColumnInt(0);
}

bool DatabaseFile::MoveAside(const std::string& path, std::string& movedTo) {
  const std::string base = path + std::string(PreferenceStore::kCorruptSuffix) + LocalTime(std::time(nullptr), "%Y%m%d-%H%M%S");
  movedTo = base;
  // The timestamp has a resolution of one second, so a second file moved within it gets "-2", the
  // next "-3".
  for (int n = 2; Exists(movedTo); ++n) movedTo = fmt::format("{}-{}", base, n);

  std::error_code ec;
  // The main file goes first: if it cannot be moved, its companions stay beside it and the set
  // remains whole.
  fs::rename(path, movedTo, ec);
  if (ec) return false;
  // A journal left next to the fresh file would be replayed into it.
  for (const char* companion : {"-wal", "-shm"}) {
    if (Exists(path + companion)) {
      fs::rename(path + companion, movedTo + companion, ec);
      // A companion that cannot be moved is deleted, since leaving it would be worse than losing
      // it.
      if (ec) fs::remove(path + companion, ec);
    }
  }
  return true;
}

// Builds the copy under a temporary name, checks it, and only then renames it over the old backup,
// so a failure on the way leaves the old one in place.
DatabaseFile::BackupResult DatabaseFile::BackUp(sqlite3* db, const std::string& backupPath, std::string& outcome) {
  const std::string partial = backupPath + ".partial";
  std::error_code ec;
  // Clears what an interrupted run may have left; that there is usually nothing to remove is no
  // error.
  fs::remove(partial, ec);
  bool copied = PrivateFiles::CreateFile(partial);
  {
    // The block closes the target before the copy is checked through a connection of its own and
    // renamed.
    Connection target;
    // Not synced: a copy torn by a power cut fails the check that precedes any restore.
    copied = copied && target.Open(partial, SQLITE_OPEN_READWRITE) && sqlite::Exec(target.db, "PRAGMA journal_mode=OFF") &&
             sqlite::Exec(target.db, "PRAGMA synchronous=OFF") && CopyPages(db, target.db);
  }
  std::string problem;
  const std::int64_t values = copied ? HealthyValues(partial, problem) : -1;
  if (values < 0) {
    fs::remove(partial, ec);
    outcome = copied ? "the copy failed its check (" + problem + ")" : "the copy could not be written";
    return BackupResult::Failed;
  }
  std::string olderProblem;
  // The old backup is examined only when the new copy is empty. An empty store against a backup of
  // 12 values keeps the backup; a store with 5 values replaces it.
  const std::int64_t older = values == 0 ? HealthyValues(backupPath, olderProblem) : -1;
  if (older > 0) {
    fs::remove(partial, ec);
    outcome = "the store holds no values; kept the backup of " + Describe(backupPath, older);
    return BackupResult::KeptOlder;
  }
  fs::rename(partial, backupPath, ec);
  if (ec) {
    fs::remove(partial, ec);
    outcome = "the copy could not replace the old one";
    return BackupResult::Failed;
  }
  outcome = fmt::format("{} values", values);
  return BackupResult::Written;
}

std::string DatabaseFile::Describe(const std::string& backupPath, std::int64_t values) {
  std::error_code ec;
  const auto written = fs::last_write_time(backupPath, ec);
  const std::time_t when =
      ec ? std::time(nullptr) : std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  return fmt::format("{} ({} values)", LocalTime(when, "%Y-%m-%d %H:%M:%S"), values);
}

bool DatabaseFile::Restore(const std::string& backupPath, const std::string& path, std::string& outcome) {
  if (Exists(path)) {
    outcome = "started nothing: the file is still in the way";
    return false;
  }
  std::string problem;
  // The backup is checked before anything is created at `path`, so an unusable one leaves no file
  // behind.
  const std::int64_t values = HealthyValues(backupPath, problem);
  if (values < 0) {
    outcome = "started a fresh store: no usable backup (" + problem + ")";
    return false;
  }
  bool restored = PrivateFiles::CreateFile(path);
  {
    Connection source, target;
    // The header page is copied too, so the restored store carries on with the backup's commit
    // count.
    restored = restored && source.Open(backupPath, SQLITE_OPEN_READONLY) && target.Open(path, SQLITE_OPEN_READWRITE) &&
               CopyPages(source.db, target.db);
  }
  if (!restored) {
    std::error_code ec;
    // A partly copied file must not stay, or the next open would take it for the store. Both
    // connections are closed by now.
    fs::remove(path, ec);
    outcome = "started a fresh store: the backup could not be copied";
    return false;
  }
  outcome = values == 0 ? "restored the backup, which holds no values" : "restored the backup of " + Describe(backupPath, values);
  return true;
}

}  // namespace engine
