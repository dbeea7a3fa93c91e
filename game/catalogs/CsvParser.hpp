#pragma once
// The comma-separated dialect of the catalog and localization tables.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One data line: a cell per header column (extra cells of the line are dropped).
class CsvRow {
 public:
  CsvRow() = default;
  CsvRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells);

  // The cell of the first column named exactly `column`, else of the first column
  // whose name matches ignoring letter case, else null.
  const std::string* Find(std::string_view column) const;
  // Exact name only.
  const std::string* FindExact(std::string_view column) const;

  const std::vector<std::string>& Columns() const;
  const std::vector<std::string>& Cells() const { return _cells; }
  // Line number in the text, counting from 1 (the header is line 1).
  std::size_t Line() const { return _line; }
  void SetLine(std::size_t line) { _line = line; }

 private:
  std::shared_ptr<const std::vector<std::string>> _columns;
  std::vector<std::string> _cells;
  std::size_t _line = 0;
};

// Rows of a parsed text, produced one at a time. Quotes, escapes and line breaks are
// resolved for the whole text up front; lines are split into cells as they are asked for.
class CsvRows {
 public:
  explicit CsvRows(std::string_view text);

  const std::vector<std::string>& Columns() const { return *_columns; }
  // The next row; false at the end of the text or when a line is shorter than the header.
  bool Next(CsvRow& row);
  bool Failed() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }

 private:
  bool NextLine(std::string_view& line);
  std::vector<std::string> SplitCells(std::string_view line) const;

  std::string _text;
  std::size_t _position = 0;
  bool _atEnd = false;
  std::size_t _line = 0;
  std::shared_ptr<const std::vector<std::string>> _columns;
  std::string _error;
};

class CsvParser {
 public:
  static CsvRows Parse(std::string_view text) { return CsvRows(text); }
};

}  // namespace game
