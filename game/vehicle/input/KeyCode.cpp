/*
 * Turns the game's numeric key codes into the names the input device is asked about, computing
 * letters from their ASCII code and listing the other keys.
 */
#include "game/vehicle/input/KeyCode.hpp"

#include <array>
#include <string>

namespace game::KeyCode {

std::string_view PlatformName(int keyCode) {
  // Static because the returned string_view points into these strings, which must outlive the
  // call.
  static const std::array<std::string, 26> letters = [] {
    std::array<std::string, 26> out;
    for (int i = 0; i < 26; ++i) out[std::size_t(i)] = std::string(1, char('A' + i));
    return out;
  }();
  // 'w' - 'a' is 22, which selects "W".
  if (keyCode >= 'a' && keyCode <= 'z') return letters[std::size_t(keyCode - 'a')];
  switch (keyCode) {
    case Escape: return "Escape";
    case Space: return "Space";
    case LeftShift: return "Left Shift";
    case UpArrow: return "Up";
    case DownArrow: return "Down";
    case RightArrow: return "Right";
    case LeftArrow: return "Left";
    case F11: return "F11";
    case F12: return "F12";
    default: return {};
  }
}

}  // namespace game::KeyCode
