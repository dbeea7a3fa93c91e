#pragma once
// Puts one line of mixed right-to-left and left-to-right text into drawing order.
// The text comes in logical (reading) order and already shaped; lines are reordered
// after wrapping, so a wrapped paragraph keeps its lines in reading order.
// Numbers stay whole with their separators, signs and "{n}" format placeholders;
// a combining mark stays after its letter.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BidiText {
 public:
  // Right-to-left letters (Hebrew, Arabic and their presentation forms).
  static bool IsRightToLeft(char32_t c);
  // Direction marks and joiners: they steer the order or the joins but are never drawn.
  static bool IsInvisibleControl(char32_t c);
  static bool HasRightToLeft(std::u32string_view text);
  // The direction of the first strong letter (a direction mark counts); left to right without one.
  static bool StartsRightToLeft(std::u32string_view paragraph);
  // The counterpart of a bracket or guillemet drawn right to left, or the character itself.
  static char32_t Mirrored(char32_t c);

  struct Order {
    std::vector<std::size_t> visual;  // visual[i]: logical index drawn at position i from the left
    std::vector<int> levels;          // per logical index; odd is right to left
  };
  static Order Reorder(std::u32string_view line, bool rightToLeft);
  // The line as drawn from left to right: reordered, mirrored, without invisible controls.
  static std::u32string Visual(std::u32string_view line, bool rightToLeft);
};

}  // namespace engine
