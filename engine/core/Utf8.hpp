#pragma once
// UTF-8 to code points and back, for text layout, editing and shaping.
// Malformed bytes, overlong forms, surrogates and values past U+10FFFF read as U+FFFD.
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at `pos` and advances past it.
char32_t Next(std::string_view text, std::size_t& pos);
// Appends the code point; one that has no UTF-8 form becomes U+FFFD.
void Append(std::string& out, char32_t codepoint);
// Removes the last code point.
void PopBack(std::string& text);
std::size_t Length(std::string_view text);
// The offset of the first byte that is not well-formed UTF-8, or npos.
std::size_t FirstInvalid(std::string_view text);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);

}  // namespace engine::utf8
