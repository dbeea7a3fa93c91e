#include "game/catalogs/CsvParser.hpp"

#include <fmt/format.h>

#include "engine/core/EnumNames.hpp"

namespace game {
namespace {

constexpr std::string_view kNewRow = "[_newrow_]";
constexpr std::string_view kQuote = "[_quote_]";
constexpr std::string_view kComma = "[_comma_]";
constexpr std::string_view kNewLine = "[_newline_]";

std::string NormaliseLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += kNewRow;
    } else if (c == '\n') {
      out += kNewRow;
    } else {
      out += c;
    }
  }
  return out;
}

std::string EscapeDoubledQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
      out += kQuote;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t found = text.find(from);
  if (found == std::string::npos) return;
  std::string out;
  out.reserve(text.size() + to.size());
  std::size_t start = 0;
  while (found != std::string::npos) {
    out.append(text, start, found - start);
    out += to;
    start = found + from.size();
    found = text.find(from, start);
  }
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

std::string QuotedReplacement(std::string_view stretch) {
  std::string out;
  out.reserve(stretch.size() + 16);
  for (std::size_t i = 0; i < stretch.size(); ++i) {
    const char c = stretch[i];
    if (c == '"') continue;
    if (c == ',') {
      out += kComma;
    } else if (stretch.compare(i, kNewRow.size(), kNewRow) == 0) {
      out += kNewLine;
      i += kNewRow.size() - 1;
    } else {
      out += c;
    }
  }
  return out;
}

// Every stretch from a quote to the next one is found in the text as it stands after
// the escapes, then each, in order, is replaced wherever it occurs.
void ProtectQuotedFields(std::string& text) {
  std::vector<std::string> stretches;
  std::size_t open = text.find('"');
  while (open != std::string::npos) {
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) break;
    if (close == open + 1) {
      open = close;
      continue;
    }
    stretches.emplace_back(text, open, close - open + 1);
    open = text.find('"', close + 1);
  }
  for (const std::string& stretch : stretches) ReplaceAll(text, stretch, QuotedReplacement(stretch));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Unescape(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '[') {
      if (cell.compare(i, kQuote.size(), kQuote) == 0) {
        out += '"';
        i += kQuote.size() - 1;
        continue;
      }
      if (cell.compare(i, kComma.size(), kComma) == 0) {
        out += ',';
        i += kComma.size() - 1;
        continue;
      }
      if (cell.compare(i, kNewLine.size(), kNewLine) == 0) {
        out += '\n';
        i += kNewLine.size() - 1;
        continue;
      }
    }
    out += cell[i];
  }
  return out;
}

}  // namespace

CsvRow::CsvRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells)
    : _columns(std::move(columns)), _cells(std::move(cells)) {}

const std::vector<std::string>& CsvRow::Columns() const {
  static const std::vector<std::string> kNone;
  return _columns ? *_columns : kNone;
}

const std::string* CsvRow::FindExact(std::string_view column) const {
  const auto& columns = Columns();
  for (std::size_t i = 0; i < columns.size() && i < _cells.size(); ++i) {
    if (columns[i] == column) return &_cells[i];
  }
  return nullptr;
}

const std::string* CsvRow::Find(std::string_view column) const {
  if (const std::string* exact = FindExact(column)) return exact;
  const auto& columns = Columns();
  for (std::size_t i = 0; i < columns.size() && i < _cells.size(); ++i) {
    if (engine::EqualsIgnoreCase(columns[i], column)) return &_cells[i];
  }
  return nullptr;
}

CsvRows::CsvRows(std::string_view text) {
  _text = EscapeDoubledQuotes(NormaliseLineBreaks(text));
  ProtectQuotedFields(_text);
  std::string_view header;
  NextLine(header);
  _columns = std::make_shared<const std::vector<std::string>>(SplitCells(header));
}

bool CsvRows::NextLine(std::string_view& line) {
  if (_atEnd) return false;
  const std::size_t end = _text.find(kNewRow, _position);
  ++_line;
  if (end == std::string::npos) {
    line = std::string_view(_text).substr(_position);
    _atEnd = true;
  } else {
    line = std::string_view(_text).substr(_position, end - _position);
    _position = end + kNewRow.size();
  }
  return true;
}

std::vector<std::string> CsvRows::SplitCells(std::string_view line) const {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    const std::string_view cell = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    cells.push_back(Unescape(Trim(cell)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

bool CsvRows::Next(CsvRow& row) {
  if (Failed()) return false;
  std::string_view line;
  if (!NextLine(line)) return false;
  std::vector<std::string> cells = SplitCells(line);
  const std::size_t columns = _columns->size();
  if (cells.size() < columns) {
    _error = fmt::format("line {0} has {1} cells, the header has {2}", _line, cells.size(), columns);
    return false;
  }
  cells.resize(columns);
  row = CsvRow(_columns, std::move(cells));
  row.SetLine(_line);
  return true;
}

}  // namespace game
