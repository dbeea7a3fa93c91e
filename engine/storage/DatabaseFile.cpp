#include "engine/storage/DatabaseFile.hpp"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/storage/PreferenceStore.hpp"
#include "engine/storage/SqliteStatement.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string LocalTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Copies every page of `from` into `to` in one pass.
bool CopyPages(sqlite3* from, sqlite3* to) {
  sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
  if (!copy) return false;
  const int stepped = sqlite3_backup_step(copy, -1);
  const int finished = sqlite3_backup_finish(copy);
  return stepped == SQLITE_DONE && finished == SQLITE_OK;
}

}  // namespace

DatabaseFile::Health DatabaseFile::Check(sqlite3* db, std::string& problem) {
  sqlite::Statement check(db, "PRAGMA integrity_check");
  int rc = check ? check.Step() : sqlite3_errcode(db);
  if (rc == SQLITE_ROW) {
    const std::string first = check.ColumnText(0);
    if (first == "ok") return Health::Healthy;
    problem = first;
    std::replace(problem.begin(), problem.end(), '\n', ' ');  // keep the log on one line
    return Health::Damaged;
  }
  problem = sqlite3_errmsg(db);
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Health::Damaged : Health::Unreachable;
}

bool DatabaseFile::MoveAside(const std::string& path, std::string& movedTo) {
  const std::string base = path + std::string(PreferenceStore::kCorruptSuffix) + LocalTimeStamp();
  movedTo = base;
  for (int n = 2; Exists(movedTo); ++n) movedTo = fmt::format("{}-{}", base, n);

  std::error_code ec;
  fs::rename(path, movedTo, ec);
  if (ec) return false;
  // A journal left next to the fresh file would be replayed into it.
  for (const char* companion : {"-wal", "-shm"}) {
    if (Exists(path + companion)) {
      fs::rename(path + companion, movedTo + companion, ec);
      if (ec) fs::remove(path + companion, ec);
    }
  }
  return true;
}

bool DatabaseFile::BackUp(sqlite3* db, const std::string& backupPath) {
  const std::string partial = backupPath + ".partial";
  std::error_code ec;
  fs::remove(partial, ec);
  sqlite3* target = nullptr;
  bool copied = sqlite3_open_v2(partial.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                SQLITE_OK;
  // Not synced: a copy torn by a power cut fails the check that precedes any restore.
  copied = copied && sqlite::Exec(target, "PRAGMA journal_mode=OFF") && sqlite::Exec(target, "PRAGMA synchronous=OFF") &&
           CopyPages(db, target);
  sqlite3_close(target);
  if (copied) fs::rename(partial, backupPath, ec);
  if (!copied || ec) {
    fs::remove(partial, ec);
    return false;
  }
  return true;
}

bool DatabaseFile::Restore(const std::string& backupPath, const std::string& path) {
  if (!Exists(backupPath) || Exists(path)) return false;
  sqlite3* source = nullptr;
  sqlite3* target = nullptr;
  std::string problem;
  bool restored =
      sqlite3_open_v2(backupPath.c_str(), &source, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      Check(source, problem) == Health::Healthy &&
      sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
      CopyPages(source, target);
  sqlite3_close(target);
  sqlite3_close(source);
  if (!restored) {
    std::error_code ec;
    fs::remove(path, ec);
  }
  return restored;
}

}  // namespace engine
