#pragma once
// The care of a store's file on disk: health checks, moving a damaged file out
// of the way, and the backup taken at every healthy open.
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

  // Renames `path` (and its -wal/-shm companions, which belong to it) to
  // `path` + ".corrupt-<local time>"; `movedTo` receives the new name.
  static bool MoveAside(const std::string& path, std::string& movedTo);

  // Copies the open database to `backupPath`, replacing the old copy only once
  // the new one is complete.
  static bool BackUp(sqlite3* db, const std::string& backupPath);

  // Copies a healthy backup into a new database at `path` (which must not exist).
  static bool Restore(const std::string& backupPath, const std::string& path);
};

}  // namespace engine
