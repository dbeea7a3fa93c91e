/*
 * Gives a prepared SQLite statement a single owner that finalises it. A use binds parameters,
 * steps, reads columns while a row is current, then resets before binding again. Moving hands the
 * pointer over and leaves the source null.
 */
#include "engine/storage/SqliteStatement.hpp"

#include <utility>

namespace engine::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql) {
  // The persistent flag tells SQLite that the statement will be kept and reused many times.
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &_stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(_stmt);
    _stmt = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(_stmt); }

Statement::Statement(Statement&& other) noexcept : _stmt(std::exchange(other._stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // Frees the statement held so far; without the self check, a self-move would finalise the one
    // being kept.
    sqlite3_finalize(_stmt);
    _stmt = std::exchange(other._stmt, nullptr);
  }
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  sqlite3_bind_int64(_stmt, index, value);
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  sqlite3_bind_double(_stmt, index, value);
  return *this;
}

int Statement::Step() { return sqlite3_step(_stmt); }

void Statement::Reset() {
  // sqlite3_reset keeps the bound values, so they are cleared separately or they would carry over
  // into the next run.
  sqlite3_reset(_stmt);
  sqlite3_clear_bindings(_stmt);
}

int Statement::ColumnType(int column) const { return sqlite3_column_type(_stmt, column); }
std::int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(_stmt, column); }
double Statement::ColumnDouble(int column) const { return sqlite3_column_double(_stmt, column); }

std::string Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
  // The length is asked for after the text, since fetching the text may convert the value: an
  // integer 42 becomes "42", 2 bytes. SQL NULL gives an empty string.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace engine::sqlite
