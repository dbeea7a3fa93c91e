#pragma once
// Prepared statements that finalise themselves. Include only from .cpp files:
// it brings in sqlite3.h.
#include <cstdint>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace engine::sqlite {

class Statement {
 public:
  Statement() = default;
  // Check with `operator bool`; the reason is in sqlite3_errmsg(db).
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  explicit operator bool() const { return _stmt != nullptr; }

  // Parameters are numbered from 1. Texts are copied, so temporaries are fine.
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, double value);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Ready for the next use, parameters cleared.
  void Reset();

  int ColumnType(int column) const;
  std::int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

 private:
  sqlite3_stmt* _stmt = nullptr;
};

// Runs SQL that takes no parameters and returns no rows we need.
bool Exec(sqlite3* db, const char* sql);

}  // namespace engine::sqlite
