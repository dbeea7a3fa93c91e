/*
 * Converts the cells of one CSV row into typed fields as a record's Visit asks for them by column
 * name. An absent column leaves the field's value alone, while a cell that doesn't convert is
 * reported through Fail, which BindRow checks once the whole record has been visited. The reader
 * only refers to its row, so the row must outlive it.
 */
#include "game/catalogs/CsvRowReader.hpp"

#include <charconv>
#include <cmath>

#include "game/foundation/ColorJsonConverter.hpp"

namespace game {

namespace {

// from_chars takes no leading '+'; a sign may still come only once.
bool DropPlus(std::string_view& text) {
  // Empty text passes here, so callers test for it themselves. "+5" becomes "5", while "+" and
  // "+-5" are refused.
  if (text.empty() || text.front() != '+') return true;
  text.remove_prefix(1);
  return !text.empty() && text.front() != '-' && text.front() != '+';
}

}  // namespace

bool ParseCellInteger(std::string_view text, std::int64_t& out) {
  if (!DropPlus(text) || text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole cell must be used up, so "12abc" and "3.0" fail, as does a number beyond 64 bits.
  // Since out may be written even then, the fields parse into a local first.
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseCellDouble(std::string_view text, double& out) {
  if (!DropPlus(text) || text.empty()) return false;
  // Only plain decimal notation: from_chars would also take "inf" and "nan".
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') {
      return false;
    }
  }
  // Text such as "-" or "e" passes the character test but holds no number.
  if (!digit) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
  // "1-2" also passes the character test, but parsing stops after the 1 and the end check refuses
  // it.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

const std::string* CsvRowReader::ValueCell(std::string_view name) {
  const std::string* cell = _row.Find(name);
  // Absent and empty differ: a missing column keeps the default silently, an empty cell is an
  // error. Both return null, so callers just stop.
  if (cell && cell->empty()) {
    Fail(std::string(name), "empty cell");
    return nullptr;
  }
  return cell;
}

void CsvRowReader::Unsupported(std::string_view name) {
  // Fails only if the sheet has such a column; a record may declare the field as long as no column
  // matches it.
  if (_row.Find(name)) Fail(std::string(name), "this kind of field can't be read from a table cell");
}

void CsvRowReader::Field(std::string_view name, bool& v) {
  const std::string* cell = ValueCell(name);
  if (!cell) return;
  if (engine::EqualsIgnoreCase(*cell, "true")) {
    v = true;
  } else if (engine::EqualsIgnoreCase(*cell, "false")) {
    v = false;
  } else {
    Fail(std::string(name), "'" + *cell + "' is not a boolean");
  }
}

void CsvRowReader::Field(std::string_view name, std::int64_t& v) {
  const std::string* cell = ValueCell(name);
  if (!cell) return;
  std::int64_t parsed = 0;
  if (ParseCellInteger(*cell, parsed)) {
    v = parsed;
  } else {
    Fail(std::string(name), "'" + *cell + "' is not an integer");
  }
}

void CsvRowReader::Field(std::string_view name, double& v) {
  const std::string* cell = ValueCell(name);
  if (!cell) return;
  double parsed = 0;
  if (ParseCellDouble(*cell, parsed)) {
    v = parsed;
  } else {
    Fail(std::string(name), "'" + *cell + "' is not a number");
  }
}

void CsvRowReader::Field(std::string_view name, float& v) {
  // Starting from the current value means an absent column writes the same value back, as float to
  // double and back loses nothing.
  double wide = v;
  Field(name, wide);
  if (Failed()) return;
  // Converting a double beyond the largest float is undefined behaviour, so 1e39 must be stopped
  // before the cast.
  if (std::fabs(wide) > 3.4028234663852886e38) {
    Fail(std::string(name), "number out of range");
    return;
  }
  v = static_cast<float>(wide);
}

void CsvRowReader::Field(std::string_view name, std::string& v) {
  // Text skips ValueCell because an empty cell is a valid empty string.
  if (const std::string* cell = _row.Find(name)) v = *cell;
}

void CsvRowReader::Field(std::string_view name, engine::Color& v) {
  const std::string* cell = _row.Find(name);
  if (!cell) return;
  // An unreadable colour is logged and keeps its default; the sheet still loads.
  ColorJsonConverter::ReadJson(*cell, v);
}

void CsvRowReader::Field(std::string_view name, glm::vec2&) { Unsupported(name); }
void CsvRowReader::Field(std::string_view name, glm::vec3&) { Unsupported(name); }
void CsvRowReader::Field(std::string_view name, glm::vec4&) { Unsupported(name); }
void CsvRowReader::Field(std::string_view name, glm::quat&) { Unsupported(name); }

void CsvRowReader::EnumField(std::string_view name, std::int64_t& value, std::span<const engine::EnumEntry> names) {
  const std::string* cell = ValueCell(name);
  if (!cell) return;
  std::int64_t number = 0;
  const bool isNumber = ParseCellInteger(*cell, number);
  for (const auto& entry : names) {
    // A numeric cell is compared with the values only, other text with the names only. For
    // CurrencyType both "2" and "hard" give Hard, and "3" fails because no member has that value.
    if (isNumber ? entry.value == number : engine::EqualsIgnoreCase(entry.name, *cell)) {
      value = entry.value;
      return;
    }
  }
  Fail(std::string(name), "'" + *cell + "' is not a member of the enumeration");
}

// One cell can't hold a nested record, so a matching column is a failure and the answer is false
// either way.
bool CsvRowReader::BeginRecord(std::string_view name) {
  Unsupported(name);
  return false;
}

// The count is left untouched, as a list can't be read from a cell.
bool CsvRowReader::BeginList(std::string_view name, std::size_t&) {
  Unsupported(name);
  return false;
}

}  // namespace game
