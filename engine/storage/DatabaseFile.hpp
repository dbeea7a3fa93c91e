#pragma once
// The care of a store's file on disk: health checks, moving a damaged file out
// of the way, and the backup copy the store falls back on.
#include <cstdint>
#include <string>

struct sqlite3;

namespace engine {

class DatabaseFile {
 public:
  enum class Health { Healthy, Damaged, Unreachable };

  // Runs the full integrity check. `problem` says what is wrong otherwise.
  // Damaged: not a database, or a database that fails the check.
  // Unreachable: the file could not be read at all (permissions, I/O, locks).
  static Health Check(sqlite3* db, std::string& problem);

  // What an I/O or SQL error code read right after the failing call means for the file.
  static Health Classify(int errorCode);

  // The commit count a store keeps in its header (user_version); -1 for a file
  // that cannot be read.
  static std::int64_t Generation(sqlite3* db);
  static std::int64_t Generation(const std::string& path);

  // The number of stored values; -1 when the store's table cannot be read.
  static std::int64_t CountValues(sqlite3* db);

  // Renames `path` (and its -wal/-shm companions, which belong to it) to
  // `path` + ".corrupt-<local time>"; `movedTo` receives the new name.
  static bool MoveAside(const std::string& path, std::string& movedTo);

  enum class BackupResult { Written, KeptOlder, Failed };
  // Copies the open database to `backupPath` through SQLite's online backup. The
  // old copy is replaced only by a complete copy that passes the integrity check,
  // and never by one without values while it holds some. `outcome` says which.
  static BackupResult BackUp(sqlite3* db, const std::string& backupPath, std::string& outcome);

  // Copies a healthy backup into a new database at `path` (which must not exist).
  // `outcome` says truthfully what the new store holds.
  static bool Restore(const std::string& backupPath, const std::string& path, std::string& outcome);

  // "<local time> (<n> values)" for a healthy backup, else why it cannot serve.
  static std::string Describe(const std::string& backupPath, std::int64_t values);
};

}  // namespace engine
