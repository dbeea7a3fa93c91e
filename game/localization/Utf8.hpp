#pragma once
#include <string>
#include <string_view>

namespace game::utf8 {

// Malformed bytes become U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);

}  // namespace game::utf8
