/*
 * Each call opens its own read-only SQLite connection, so a transaction still open in the store
 * under test stays invisible to it.
 */
#pragma once
// What another reader of a store file sees: committed data only.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace test_storage {

inline std::optional<std::int64_t> ReadCommittedInt(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::int64_t> out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
  }
  // SQLite can hand back a handle even when opening fails, so both paths close it.
  sqlite3_close(db);
  return out;
}

}  // namespace test_storage
