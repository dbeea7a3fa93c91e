#pragma once
// Arabic text for a renderer that draws glyphs without shaping: letters become their
// contextual presentation forms. The text stays in reading order (the text layout puts
// each drawn line into visual order after wrapping); each line of right-to-left text
// starts with a right-to-left mark.
#include <string>
#include <string_view>

namespace game {

class ArabicFixer {
 public:
  // Drops bracketed parts ("[...]"), writes Yeh as Farsi Yeh, shapes every line without
  // diacritics and with Persian digits.
  static std::string Fix(std::string_view str);
  // rtl false: words of cased scripts (Latin, Cyrillic, Greek) stay as they are and only
  // the runs of other words are fixed.
  static std::string Fix(std::string_view str, bool rtl);
  // Shapes line by line; useHinduNumbers turns 0..9 into Arabic-Indic digits.
  static std::string Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers);
};

}  // namespace game
