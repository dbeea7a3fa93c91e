/*
 * Converts between UTF-8 bytes and code points, with Next as the single decoder; Length counts its
 * calls, so a malformed byte counts as one code point.
 */
#include "engine/ui/UiUtf8.hpp"

namespace engine::utf8 {

// The lead byte is read unchecked, so pos must be below text.size().
char32_t Next(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // A stray continuation byte or a cut-off sequence consumes one byte only, so decoding resumes at
  // the very next one.
  if (extra < 0 || pos + extra >= text.size()) {
    ++pos;
    return U'\uFFFD';
  }
  // The mask strips the length bits: for E2 82 AC, extra is 2, E2 & 0F leaves 2, and the loop
  // builds 20AC.
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void Append(std::string& out, char32_t cp) {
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

// Removes trailing continuation bytes up to and including the lead byte; empty text stays empty.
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

}  // namespace engine::utf8
