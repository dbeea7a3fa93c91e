/*
 * Replaces Arabic-script letters with the presentation forms that their neighbours call for. Each
 * line is read into units, shaped, given other digits if asked, and written back in logical order,
 * with a direction mark in front where needed. The one-argument Fix also drops bracketed parts,
 * marks and joiners and uses Persian yeh and digits. With rtl false, the two-argument Fix does the
 * same for runs of words that are not cased and leaves the cased words alone.
 */
#include "game/localization/ArabicFixer.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/localization/ArabicTable.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/ui/BidiText.hpp"

namespace game {
namespace {

constexpr char32_t kArabicYeh = 0x064A;
constexpr char32_t kFarsiYeh = 0x06CC;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kLeftToRightMark = 0x200E;
constexpr char32_t kRightToLeftMark = 0x200F;

// Marks with no width of their own: they neither join nor part the letters around them.
bool IsDirectionMark(char32_t c) { return c == kLeftToRightMark || c == kRightToLeftMark; }

// The Quranic annotation signs sit on a letter like the vowel marks.
bool IsMark(char32_t c) { return ArabicTable::IsTashkeel(c) || (c >= 0x0610 && c <= 0x061A); }
constexpr char32_t kArabicIndicZero = 0x0660;
constexpr char32_t kPersianZero = 0x06F0;

// One character with the marks that follow it, so joining compares letters directly and a mark
// between two letters does not part them.
struct Unit {
  char32_t c = 0;
  std::u32string marks;
  // A "{n}" format placeholder: kept as written, left to right.
  bool placeholder = false;
};

bool IsCasedLetter(char32_t c) {
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented Latin
  // letters.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1FFF);
}

std::vector<Unit> ReadUnits(std::u32string_view line, bool showTashkeel) {
  std::vector<Unit> units;
  units.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    if (IsMark(c)) {
      // A mark with no character before it on the line is dropped, as is every mark when
      // showTashkeel is false.
      if (showTashkeel && !units.empty()) units.back().marks += c;
      continue;
    }
    if (IsDirectionMark(c)) continue;  // the line's direction is decided here, not by marks
    if (c == '{') {
      std::size_t end = i + 1;
      while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
      // At least one digit and a closing brace are required: "{12}" is a placeholder, while "{}"
      // and "{a}" are read as ordinary characters.
      if (end > i + 1 && end < line.size() && line[end] == '}') {
        // The flag keeps the index out of digit conversion, so "{0}" can still be matched when the
        // text is formatted.
        for (std::size_t k = i; k <= end; ++k) units.push_back({line[k], {}, true});
        i = end;
        continue;
      }
    }
    units.push_back({c, {}, false});
  }
  return units;
}

// The joiner asks both neighbours to join it.
bool JoinsForward(const Unit& unit) {
  if (unit.c == kZeroWidthJoiner) return true;
  const ArabicLetter* letter = ArabicTable::Find(unit.c);
  return letter && letter->joining == ArabicJoining::Dual;
}

// Looser than JoinsForward: a Right letter takes a join from the letter before it but offers none
// to the one after.
bool JoinsBackward(const Unit& unit) {
  if (unit.c == kZeroWidthJoiner) return true;
  const ArabicLetter* letter = ArabicTable::Find(unit.c);
  return letter && letter->joining != ArabicJoining::None;
}

// Neighbours are looked up in the unshaped input, since the joining table is consulted by base
// letter and out already holds presentation forms.
std::vector<Unit> Shape(const std::vector<Unit>& units) {
  std::vector<Unit> out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& unit = units[i];
    const ArabicLetter* letter = ArabicTable::Find(unit.c);
    if (!letter) {
      out.push_back(unit);
      continue;
    }
    const bool afterJoiner = i > 0 && JoinsForward(units[i - 1]) && letter->joining != ArabicJoining::None;
    if (unit.c == ArabicTable::kLam && i + 1 < units.size()) {
      if (const char32_t ligature = ArabicTable::LamAlef(units[i + 1].c)) {
        // Lam and alef merge into one character whose joined form is the next code point. The
        // marks of both are kept, and the extra step of i skips the alef.
        out.push_back({afterJoiner ? ligature + 1 : ligature, unit.marks + units[i + 1].marks, false});
        ++i;
        continue;
      }
    }
    const bool beforeJoiner =
        letter->joining == ArabicJoining::Dual && i + 1 < units.size() && JoinsBackward(units[i + 1]);
    char32_t shaped = unit.c;
    // An isolated form of zero means there is no form to switch to, so the letter is written as it
    // came.
    if (letter->isolated != 0) {
      shaped = letter->isolated;
      if (letter->joining == ArabicJoining::Right && afterJoiner) {
        shaped += 1;
      } else if (letter->joining == ArabicJoining::Dual) {
        // Forms follow each other as isolated, final, initial, medial. Three behs in a row, with
        // the isolated form at 0xFE8F, become 0xFE91, 0xFE92 and 0xFE90.
        if (afterJoiner && beforeJoiner) shaped += 3;
        else if (beforeJoiner) shaped += 2;
        else if (afterJoiner) shaped += 1;
      }
    }
    out.push_back({shaped, unit.marks, false});
  }
  return out;
}

std::u32string Written(const std::vector<Unit>& units) {
  std::u32string out;
  out.reserve(units.size());
  for (const Unit& unit : units) out += unit.c + unit.marks;
  return out;
}

std::u32string ShapeLine(std::u32string_view line, bool showTashkeel, bool useHinduNumbers) {
  std::vector<Unit> units = Shape(ReadUnits(line, showTashkeel));
  if (useHinduNumbers) {
    for (Unit& unit : units) {
      if (!unit.placeholder && unit.c >= '0' && unit.c <= '9') unit.c = kArabicIndicZero + (unit.c - '0');
    }
  }
  return Written(units);
}

// rtl: each line with Arabic letters starts with a right-to-left mark, so it reads right
// to left even when its first word is a Latin one.
std::u32string ShapeLines(std::u32string_view text, bool showTashkeel, bool useHinduNumbers, bool rtl) {
  std::u32string out;
  out.reserve(text.size() + 1);
  std::size_t start = 0;
  // Lines are shaped separately, so letters do not join across a break. Text ending in a newline
  // gets one more pass over an empty line, which keeps the number of breaks unchanged.
  while (true) {
    const std::size_t end = text.find(U'\n', start);
    const std::u32string line = ShapeLine(
        text.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start), showTashkeel,
        useHinduNumbers);
    if (rtl && engine::BidiText::HasRightToLeft(line)) out += kRightToLeftMark;
    out += line;
    if (end == std::u32string_view::npos) break;
    out += U'\n';
    start = end + 1;
  }
  return out;
}

// Works on bytes: in UTF-8 the brackets cannot occur inside a longer character. Parts end at the
// first ']', and an unclosed '[' drops the rest, so "ab[c]d[e" gives "abd".
std::string WithoutBracketedParts(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  std::size_t i = 0;
  while (i < str.size()) {
    if (str[i] != '[') {
      out += str[i++];
      continue;
    }
    const std::size_t close = str.find(']', i);
    if (close == std::string_view::npos) break;
    i = close + 1;
  }
  return out;
}

std::string FixRun(std::string_view str, bool rtl) {
  std::u32string text = engine::utf8::Decode(WithoutBracketedParts(str));
  // Done before shaping, so that the letter forms are chosen for the Farsi yeh.
  std::replace(text.begin(), text.end(), kArabicYeh, kFarsiYeh);
  text = ShapeLines(text, false, true, rtl);
  // The joiners may go only now: during shaping they decide whether the letters beside them
  // connect.
  std::erase(text, kZeroWidthNonJoiner);
  std::erase(text, kZeroWidthJoiner);
  for (char32_t& c : text) {
    // A '3' became 0x0663 in ShapeLines and becomes 0x06F3 here. Arabic-Indic digits already in
    // the text change too, while placeholder digits are still ASCII and stay.
    if (c >= kArabicIndicZero && c <= kArabicIndicZero + 9) c = kPersianZero + (c - kArabicIndicZero);
  }
  return engine::utf8::Encode(text);
}

}  // namespace

std::string ArabicFixer::Fix(std::string_view str) { return FixRun(str, true); }

// Does no clean-up beyond the two flags: bracketed parts, yeh and joiners are left in.
std::string ArabicFixer::Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers) {
  return engine::utf8::Encode(ShapeLines(engine::utf8::Decode(str), showTashkeel, useHinduNumbers, true));
}

// Without rtl, the text is split at spaces and neighbouring words that are not cased are fixed
// together as one run. "Speed 20 km" keeps "Speed" and "km" and turns 20 into Persian digits.
std::string ArabicFixer::Fix(std::string_view str, bool rtl) {
  if (rtl) return Fix(str);
  std::vector<std::string> pieces;
  std::string run;
  bool inRun = false;
  auto flush = [&] {
    // Tests inRun, not run.empty(): a double space yields an empty word, and its empty piece is
    // what restores the second space on joining.
    if (inRun) pieces.push_back(FixRun(run, false));
    run.clear();
    inRun = false;
  };
  std::size_t start = 0;
  while (true) {
    const std::size_t end = str.find(' ', start);
    const std::string_view word = str.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // The middle character stands for the whole word, which looks past punctuation at the ends: in
    // "(km)" index 2 is 'm'.
    const std::u32string letters = engine::utf8::Decode(word);
    // Lower-casing keeps a cased letter a letter, so the test reduces to "is cased".
    if (!letters.empty() && IsCasedLetter(letters[letters.size() / 2])) {
      flush();
      pieces.emplace_back(word);
    } else {
      if (inRun) run += ' ';
      run += word;
      inRun = true;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  flush();
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += ' ';
    out += pieces[i];
  }
  return out;
}

}  // namespace game
