#include "game/localization/ArabicFixer.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/localization/ArabicTable.hpp"
#include "engine/core/Utf8.hpp"

namespace game {
namespace {

constexpr char32_t kArabicYeh = 0x064A;
constexpr char32_t kFarsiYeh = 0x06CC;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kLeftToRightMark = 0x200E;
constexpr char32_t kRightToLeftMark = 0x200F;
constexpr char32_t kArabicComma = 0x060C;
constexpr char32_t kArabicPercent = 0x066A;
constexpr char32_t kArabicDecimalSeparator = 0x066B;
constexpr char32_t kArabicThousandsSeparator = 0x066C;

// Marks with no width of their own: they neither join nor part the letters around them.
bool IsDirectionMark(char32_t c) { return c == kLeftToRightMark || c == kRightToLeftMark; }

// The Quranic annotation signs sit on a letter like the vowel marks.
bool IsMark(char32_t c) { return ArabicTable::IsTashkeel(c) || (c >= 0x0610 && c <= 0x061A); }
constexpr char32_t kArabicIndicZero = 0x0660;
constexpr char32_t kPersianZero = 0x06F0;

struct Unit {
  char32_t c = 0;
  std::u32string marks;
  // A "{n}" format placeholder: kept as written, left to right.
  bool placeholder = false;
};

bool IsDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool IsRightToLeft(char32_t c) {
  if (IsDigit(c)) return false;
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsCasedLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1FFF);
}

bool IsLeftToRightLetter(char32_t c) { return IsCasedLetter(c) || (c >= 0x3040 && !IsRightToLeft(c) && c != 0xFFFD); }

// Characters that belong to a number next to them: separators between digits, signs
// and units around them.
bool IsNumberSeparator(char32_t c) {
  return c == ',' || c == '.' || c == ':' || c == '/' || c == kArabicComma || c == kArabicDecimalSeparator ||
         c == kArabicThousandsSeparator;
}
bool IsNumberAffix(char32_t c) {
  return c == '%' || c == '$' || c == '#' || c == '+' || c == '-' || c == 0xB0 || c == kArabicPercent;
}

// Pairs that swap when drawn right to left (the common ones of the mirroring table).
constexpr std::pair<char32_t, char32_t> kMirrorPairs[] = {
    {'(', ')'},       {'[', ']'},       {'{', '}'},       {'<', '>'},       {0xAB, 0xBB},     {0x2039, 0x203A},
    {0x2045, 0x2046}, {0x207D, 0x207E}, {0x208D, 0x208E}, {0x2264, 0x2265}, {0x2329, 0x232A}, {0x27E8, 0x27E9},
    {0x3008, 0x3009}, {0x300A, 0x300B}, {0x300C, 0x300D}, {0x3010, 0x3011}, {0xFE59, 0xFE5A}, {0xFF08, 0xFF09},
    {0xFF1C, 0xFF1E}, {0xFF3B, 0xFF3D}, {0xFF5B, 0xFF5D},
};

char32_t Mirrored(char32_t c) {
  for (const auto& [open, close] : kMirrorPairs) {
    if (c == open) return close;
    if (c == close) return open;
  }
  return c;
}

std::vector<Unit> ReadUnits(std::u32string_view line, bool showTashkeel) {
  std::vector<Unit> units;
  units.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    if (IsMark(c)) {
      if (showTashkeel && !units.empty()) units.back().marks += c;
      continue;
    }
    if (IsDirectionMark(c)) continue;  // the line's direction is decided here, not by marks
    if (c == '{') {
      std::size_t end = i + 1;
      while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
      if (end > i + 1 && end < line.size() && line[end] == '}') {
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

bool JoinsBackward(const Unit& unit) {
  if (unit.c == kZeroWidthJoiner) return true;
  const ArabicLetter* letter = ArabicTable::Find(unit.c);
  return letter && letter->joining != ArabicJoining::None;
}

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
        out.push_back({afterJoiner ? ligature + 1 : ligature, unit.marks + units[i + 1].marks, false});
        ++i;
        continue;
      }
    }
    const bool beforeJoiner =
        letter->joining == ArabicJoining::Dual && i + 1 < units.size() && JoinsBackward(units[i + 1]);
    char32_t shaped = unit.c;
    if (letter->isolated != 0) {
      shaped = letter->isolated;
      if (letter->joining == ArabicJoining::Right && afterJoiner) {
        shaped += 1;
      } else if (letter->joining == ArabicJoining::Dual) {
        if (afterJoiner && beforeJoiner) shaped += 3;
        else if (beforeJoiner) shaped += 2;
        else if (afterJoiner) shaped += 1;
      }
    }
    out.push_back({shaped, unit.marks, false});
  }
  return out;
}

enum class Kind { Left, Right, Number, Neutral };

std::vector<Kind> Classify(const std::vector<Unit>& units) {
  std::vector<Kind> kinds(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t c = units[i].c;
    if (units[i].placeholder || IsDigit(c)) kinds[i] = Kind::Number;
    // The Arabic separators and percent sign take their part from the digits next to them.
    else if (IsNumberSeparator(c) || IsNumberAffix(c)) kinds[i] = Kind::Neutral;
    else if (IsRightToLeft(c)) kinds[i] = Kind::Right;
    else if (IsLeftToRightLetter(c)) kinds[i] = Kind::Left;
    else kinds[i] = Kind::Neutral;
  }
  // Separators between digits and affixes touching a number join the number.
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (kinds[i] != Kind::Neutral) continue;
    if (IsRightToLeft(units[i].c) && !IsDigit(units[i].c)) kinds[i] = Kind::Right;  // unless a number claims it below
    const bool numberBefore = i > 0 && kinds[i - 1] == Kind::Number;
    const bool numberAfter = i + 1 < units.size() && kinds[i + 1] == Kind::Number;
    if ((IsNumberSeparator(units[i].c) && numberBefore && numberAfter) ||
        (IsNumberAffix(units[i].c) && (numberBefore || numberAfter)))
      kinds[i] = Kind::Number;
  }
  return kinds;
}

// Embedding levels of a right-to-left line: 1 for right-to-left text and the neutrals
// around it, 2 for left-to-right words and numbers. Numbers count as right-to-left for
// the neutrals next to them, as the bidirectional algorithm has it.
std::vector<int> Levels(const std::vector<Kind>& kinds) {
  std::vector<int> levels(kinds.size(), 1);
  for (std::size_t i = 0; i < kinds.size();) {
    if (kinds[i] == Kind::Left || kinds[i] == Kind::Number) {
      levels[i++] = 2;
      continue;
    }
    if (kinds[i] == Kind::Right) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < kinds.size() && kinds[end] == Kind::Neutral) ++end;
    const bool leftBefore = i > 0 && kinds[i - 1] == Kind::Left;
    const bool leftAfter = end < kinds.size() && kinds[end] == Kind::Left;
    for (std::size_t k = i; k < end; ++k) levels[k] = leftBefore && leftAfter ? 2 : 1;
    i = end;
  }
  return levels;
}

std::u32string VisualOrder(const std::vector<Unit>& units) {
  const std::vector<int> levels = Levels(Classify(units));
  std::vector<std::size_t> order(units.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = units.size() - 1 - i;
  // Runs of level 2 read left to right inside the reversed line.
  for (std::size_t i = 0; i < order.size();) {
    if (levels[order[i]] != 2) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < order.size() && levels[order[end]] == 2) ++end;
    std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  std::u32string out;
  out.reserve(units.size());
  for (std::size_t index : order) {
    const Unit& unit = units[index];
    out += levels[index] == 1 ? Mirrored(unit.c) : unit.c;
    out += unit.marks;
  }
  return out;
}

std::u32string ShapeLine(std::u32string_view line, bool showTashkeel, bool useHinduNumbers) {
  std::vector<Unit> units = Shape(ReadUnits(line, showTashkeel));
  if (useHinduNumbers) {
    for (Unit& unit : units) {
      if (!unit.placeholder && unit.c >= '0' && unit.c <= '9') unit.c = kArabicIndicZero + (unit.c - '0');
    }
  }
  return VisualOrder(units);
}

std::u32string ShapeLines(std::u32string_view text, bool showTashkeel, bool useHinduNumbers) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(U'\n', start);
    out += ShapeLine(text.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start),
                     showTashkeel, useHinduNumbers);
    if (end == std::u32string_view::npos) break;
    out += U'\n';
    start = end + 1;
  }
  return out;
}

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

}  // namespace

std::string ArabicFixer::Fix(std::string_view str) {
  std::u32string text = engine::utf8::Decode(WithoutBracketedParts(str));
  std::replace(text.begin(), text.end(), kArabicYeh, kFarsiYeh);
  text = ShapeLines(text, false, true);
  std::erase(text, kZeroWidthNonJoiner);
  std::erase(text, kZeroWidthJoiner);
  for (char32_t& c : text) {
    if (c >= kArabicIndicZero && c <= kArabicIndicZero + 9) c = kPersianZero + (c - kArabicIndicZero);
  }
  return engine::utf8::Encode(text);
}

std::string ArabicFixer::Fix(std::string_view str, bool showTashkeel, bool useHinduNumbers) {
  return engine::utf8::Encode(ShapeLines(engine::utf8::Decode(str), showTashkeel, useHinduNumbers));
}

std::string ArabicFixer::Fix(std::string_view str, bool rtl) {
  if (rtl) return Fix(str);
  std::vector<std::string> pieces;
  std::string run;
  bool inRun = false;
  auto flush = [&] {
    if (inRun) pieces.push_back(Fix(run));
    run.clear();
    inRun = false;
  };
  std::size_t start = 0;
  while (true) {
    const std::size_t end = str.find(' ', start);
    const std::string_view word = str.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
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
