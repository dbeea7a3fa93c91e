/*
 * Turns stored texts into numbers strictly and reports those that cannot be read. Both parsers
 * trim blanks, drop one leading plus and then require std::from_chars to use up the whole rest,
 * which keeps the result independent of the locale.
 */
#include "game/data/StoredText.hpp"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace game::stored_text {
namespace {

// Counted in bytes; it keeps a long stored text, such as a Base64 picture, from flooding the log.
constexpr std::size_t kExcerptLength = 80;

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes a minus sign but no plus sign.
std::string_view WithoutPlus(std::string_view text) {
  // "+5" becomes "5", while "+-5" keeps its plus and is refused; stripped, it would read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  text = WithoutPlus(Trim(text));
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so without the end check "12abc"
  // would read as 12. A number beyond 64 bits sets the error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseDouble(std::string_view text) {
  text = WithoutPlus(Trim(text));
  // from_chars also takes "NaN" and "Infinity" in any letter case.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Excerpt(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, kExcerptLength)) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test below
    // 0x20, so they are compared as unsigned.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) out += fmt::format("\\x{:02x}", byte);
    else out += c;
  }
  if (text.size() > kExcerptLength) out += fmt::format("... ({} bytes)", text.size());
  return out;
}

// Returning nullopt_t lets a GetValue of whichever optional type log and leave in one return
// statement.
std::nullopt_t ReportUnreadable(std::string_view className, const std::string& key, std::string_view text,
                                std::string_view reason) {
  engine::log::Error("[{0}::GetValue] The text stored under '{1}' does not convert back{2}: '{3}'; the default is used",
                     className, key, reason.empty() ? std::string() : fmt::format(" ({})", reason), Excerpt(text));
  return std::nullopt;
}

}  // namespace game::stored_text
