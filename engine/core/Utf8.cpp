/*
 * Converts between UTF-8 bytes and code points without ever failing: malformed input becomes
 * U+FFFD. Next is the one decoder, and FirstInvalid, Length and Decode all step through text with
 * it, so they agree on where characters begin. Append is its counterpart for writing.
 */
#include "engine/core/Utf8.hpp"

namespace engine::utf8 {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool IsValid(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }
}  // namespace

// Needs pos < text.size(), and moves pos on by at least one byte, so the loops below end.
char32_t Next(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) {
    ++pos;
    return kReplacement;
  }
  // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F,
  // giving 0x2, then 0x82, then 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  std::size_t i = pos + 1;
  for (; i <= pos + extra; ++i) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) break;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  // The least code point allowed per length: C0 80 decodes to 0, below 0x80, and is rejected as
  // overlong.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  const bool complete = i == pos + extra + 1;
  pos = i;  // a broken sequence is skipped as one replacement
  return complete && cp >= kLeast[extra] && IsValid(cp) ? cp : kReplacement;
}

std::size_t FirstInvalid(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    // A replacement character is well-formed only when it was written as one.
    if (Next(text, pos) == kReplacement && text.substr(start, pos - start) != "\xEF\xBF\xBD") return start;
  }
  return std::string_view::npos;
}

void Append(std::string& out, char32_t cp) {
  if (!IsValid(cp)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Drops trailing continuation bytes (10xxxxxx) up to and including the byte that leads them, so
// one whole character goes; empty text stays empty.
void PopBack(std::string& text) {
  while (!text.empty()) {
    const auto last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0) != 0x80) break;
  }
}

std::size_t Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) Next(text, pos);
  return count;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out += Next(text, pos);
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char32_t cp : text) Append(out, cp);
  return out;
}

}  // namespace engine::utf8
