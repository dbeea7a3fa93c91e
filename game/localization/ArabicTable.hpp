#pragma once
// Arabic letters and their presentation forms.
#include <cstdint>

namespace game {

enum class ArabicJoining : std::uint8_t {
  None,   // joins neither side (hamza)
  Right,  // joins only the letter before it (alef, dal, reh, waw ...)
  Dual,   // joins both sides
};

struct ArabicLetter {
  char32_t letter;
  // Isolated form; a right-joining letter's final form follows it, a dual-joining
  // letter's final, initial and medial forms follow in that order. Zero: no forms.
  char32_t isolated;
  ArabicJoining joining;
};

class ArabicTable {
 public:
  // Null for a character that is not a shaped Arabic letter.
  static const ArabicLetter* Find(char32_t c);
  // Harakat and Quranic marks: they do not break joining.
  static bool IsTashkeel(char32_t c);
  // The Lam-Alef ligature for Lam followed by `alef` (isolated form; final is +1), or 0.
  static char32_t LamAlef(char32_t alef);

  static constexpr char32_t kLam = 0x0644;
};

}  // namespace game
