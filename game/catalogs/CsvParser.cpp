/*
 * Parses CSV text by first rewriting it so that commas and line breaks inside quotes become
 * markers, after which rows and cells can be split by plain searches. The CsvRows constructor does
 * this rewriting and reads the header; each call of Next then takes one line, splits it and turns
 * the markers back into characters. Rows share the header through a shared pointer, so they can
 * outlive the CsvRows that made them.
 */
#include "game/catalogs/CsvParser.hpp"

#include <cctype>

#include <fmt/format.h>

namespace game {
namespace {

// Row breaks and quoted line breaks need different markers, since NextLine splits at the first and
// must pass over the second. A cell that holds a marker's text literally is read as the marker.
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
      // A "\r\n" pair is one break; counting both characters would put an empty row between all
      // lines.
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

// Drops the enclosing quotes and hides what would split the cell: "a,b" with its quotes becomes
// a[_comma_]b. Line breaks are already row markers here, so those are what it looks for.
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

// Every stretch from a quote to the next one (after the escapes) is replaced where it
// stands, in one pass over the text.
void ProtectQuotedFields(std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t copied = 0;
  std::size_t open = text.find('"');
  while (open != std::string::npos) {
    const std::size_t close = text.find('"', open + 1);
    // A quote without a partner stays in the text as it is, and commas and breaks after it split
    // as usual.
    if (close == std::string::npos) break;
    if (close == open + 1) {
      open = close;
      continue;
    }
    out.append(text, copied, open - copied);
    out += QuotedReplacement(std::string_view(text).substr(open, close - open + 1));
    // The search resumes behind the closing quote, so that quote can't open the next stretch.
    copied = close + 1;
    open = text.find('"', copied);
  }
  out.append(text, copied, std::string::npos);
  text = std::move(out);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Runs on single cells after splitting, because a restored comma or line break must no longer act
// as a separator.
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

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

CsvHeader::CsvHeader(std::vector<std::string> names) : _names(std::move(names)) {
  for (std::size_t i = 0; i < _names.size(); ++i) {
    // emplace leaves an existing entry alone, which is what makes the first column of a name win.
    _exact.emplace(_names[i], i);
    _folded.emplace(FoldCase(_names[i]), i);
  }
}

std::ptrdiff_t CsvHeader::FindExact(std::string_view name) const {
  const auto found = _exact.find(name);
  return found == _exact.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
}

std::ptrdiff_t CsvHeader::Find(std::string_view name) const {
  const std::ptrdiff_t exact = FindExact(name);
  // With the columns "id" and "ID", "ID" finds index 1 exactly, while "Id" falls back to the
  // folded names and finds index 0.
  if (exact >= 0) return exact;
  const auto found = _folded.find(FoldCase(name));
  return found == _folded.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
}

CsvRow::CsvRow(std::shared_ptr<const CsvHeader> header, std::vector<std::string> cells)
    : _header(std::move(header)), _cells(std::move(cells)) {}

const std::vector<std::string>& CsvRow::Columns() const {
  // A default-made row has no header, and the returned reference still needs something that lives
  // on.
  static const std::vector<std::string> kNone;
  return _header ? _header->Names() : kNone;
}

const std::string* CsvRow::Cell(std::ptrdiff_t index) const {
  // The lookups' -1 for an unknown column ends up here as null. The pointer leads into this row's
  // cells, so assigning the row invalidates it.
  return index >= 0 && static_cast<std::size_t>(index) < _cells.size() ? &_cells[static_cast<std::size_t>(index)] : nullptr;
}

const std::string* CsvRow::FindExact(std::string_view column) const {
  return _header ? Cell(_header->FindExact(column)) : nullptr;
}

const std::string* CsvRow::Find(std::string_view column) const { return _header ? Cell(_header->Find(column)) : nullptr; }

CsvRows::CsvRows(std::string_view text) {
  // A sheet saved by a spreadsheet may start with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // The order matters: doubled quotes must be gone before quotes are paired, and breaks must be
  // row markers before quoted ones are searched for. The cell "say ""hi""" thus ends as say "hi".
  _text = EscapeDoubledQuotes(NormaliseLineBreaks(text));
  ProtectQuotedFields(_text);
  std::string_view header;
  // Empty text still yields one empty line, so the header always exists, with a single unnamed
  // column.
  NextLine(header);
  _header = std::make_shared<const CsvHeader>(SplitCells(header));
}

bool CsvRows::NextLine(std::string_view& line) {
  if (_atEnd) return false;
  const std::size_t end = _text.find(kNewRow, _position);
  // Counts row markers passed, so a line break inside quotes doesn't raise the number.
  ++_line;
  if (end == std::string::npos) {
    line = std::string_view(_text).substr(_position);
    _atEnd = true;
  } else {
    line = std::string_view(_text).substr(_position, end - _position);
    _position = end + kNewRow.size();
    // A line break that closes the text ends the last row; it does not open an empty one.
    _atEnd = _position == _text.size();
  }
  return true;
}

std::vector<std::string> CsvRows::SplitCells(std::string_view line) const {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    const std::string_view cell = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // Trimming comes first so that a quoted line break at a cell's edge, still a marker, is kept.
    // Quoted spaces at the edges are trimmed, as their quotes are already gone.
    cells.push_back(Unescape(Trim(cell)));
    // The piece after the last comma is a cell too: "a,b," gives three, the last one empty, and an
    // empty line gives one.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

bool CsvRows::Next(CsvRow& row) {
  // A short line has already been consumed, so without this check a further call would carry on
  // behind it.
  if (Failed()) return false;
  std::string_view line;
  if (!NextLine(line)) return false;
  std::vector<std::string> cells = SplitCells(line);
  const std::size_t columns = _header->Names().size();
  // An empty line in the middle of a sheet also fails here when the header has two or more
  // columns.
  if (cells.size() < columns) {
    _error = fmt::format("line {0} has {1} cells, the header has {2}", _line, cells.size(), columns);
    return false;
  }
  cells.resize(columns);
  row = CsvRow(_header, std::move(cells));
  row.SetLine(_line);
  return true;
}

}  // namespace game
