#pragma once
// The game's key codes: lower-case ASCII for letters, as the key bindings list them.
#include <string_view>

namespace game::KeyCode {

inline constexpr int None = 0;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int LeftShift = 304;
inline constexpr int UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276;
inline constexpr int F11 = 292, F12 = 293;

// The platform's name of the key ("W", "Space", "Left Shift"); empty when unknown.
std::string_view PlatformName(int keyCode);

}  // namespace game::KeyCode
