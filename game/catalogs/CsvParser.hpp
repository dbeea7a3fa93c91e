#pragma once
// The comma-separated dialect of the catalog and localization tables.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

// Column names with their lookups: the first column of a name wins, exactly or ignoring case.
class CsvHeader {
 public:
  explicit CsvHeader(std::vector<std::string> names);
  const std::vector<std::string>& Names() const { return _names; }
  // Index of the first column named exactly `name`, else of the first matching it ignoring
  // letter case, else -1.
  std::ptrdiff_t Find(std::string_view name) const;
  std::ptrdiff_t FindExact(std::string_view name) const;

 private:
  std::vector<std::string> _names;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> _exact;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> _folded;
};

// One data line: a cell per header column (extra cells of the line are dropped).
class CsvRow {
 public:
  CsvRow() = default;
  CsvRow(std::shared_ptr<const CsvHeader> header, std::vector<std::string> cells);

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
  const std::string* Cell(std::ptrdiff_t index) const;

  std::shared_ptr<const CsvHeader> _header;
  std::vector<std::string> _cells;
  std::size_t _line = 0;
};

// Rows of a parsed text, produced one at a time. Quotes, escapes and line breaks are
// resolved for the whole text up front; lines are split into cells as they are asked for.
class CsvRows {
 public:
  explicit CsvRows(std::string_view text);

  const std::vector<std::string>& Columns() const { return _header->Names(); }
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
  std::shared_ptr<const CsvHeader> _header;
  std::string _error;
};

class CsvParser {
 public:
  static CsvRows Parse(std::string_view text) { return CsvRows(text); }
};

}  // namespace game
