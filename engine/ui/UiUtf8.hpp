#pragma once
// UTF-8 to code points and back, for text layout and editing.
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at `pos` and advances it; malformed bytes give U+FFFD.
char32_t Next(std::string_view text, std::size_t& pos);
void Append(std::string& out, char32_t codepoint);
// Removes the last code point.
void PopBack(std::string& text);
std::size_t Length(std::string_view text);

}  // namespace engine::utf8
