#include "engine/ui/BidiText.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr char32_t kLeftToRightMark = 0x200E;
constexpr char32_t kRightToLeftMark = 0x200F;
constexpr char32_t kArabicComma = 0x060C;
constexpr char32_t kArabicPercent = 0x066A;
constexpr char32_t kArabicDecimalSeparator = 0x066B;
constexpr char32_t kArabicThousandsSeparator = 0x066C;

enum class Kind { Left, Right, Number, Neutral, Mark };

bool IsDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0591 && c <= 0x05BD) || (c >= 0x0610 && c <= 0x061A) ||
         (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED);
}

bool IsLeftToRightLetter(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F)) return false;
  if (c >= 0xFE00 && c <= 0xFE6F) return false;  // variation selectors, small and vertical punctuation
  if (c >= 0xFF00 && c <= 0xFF20) return false;  // full-width punctuation and digits
  return !BidiText::IsRightToLeft(c) && !IsDigit(c) && !IsCombiningMark(c) && c != 0xFFFD && c != 0xFFFC;
}

// Characters that belong to a number next to them: separators between digits, signs
// and units around them.
bool IsNumberSeparator(char32_t c) {
  return c == ',' || c == '.' || c == ':' || c == '/' || c == kArabicComma || c == kArabicDecimalSeparator ||
         c == kArabicThousandsSeparator;
}
bool IsNumberAffix(char32_t c) {
  return c == '%' || c == '$' || c == '#' || c == '+' || c == '-' || c == 0xB0 || c == kArabicPercent;
}

// The length of a "{n}" format placeholder starting at i, 0 when there is none.
std::size_t PlaceholderLength(std::u32string_view line, std::size_t i) {
  if (line[i] != '{') return 0;
  std::size_t end = i + 1;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  return end > i + 1 && end < line.size() && line[end] == '}' ? end - i + 1 : 0;
}

std::vector<Kind> Classify(std::u32string_view line) {
  std::vector<Kind> kinds(line.size(), Kind::Neutral);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    if (const std::size_t length = PlaceholderLength(line, i)) {
      std::fill_n(kinds.begin() + static_cast<std::ptrdiff_t>(i), length, Kind::Number);
      i += length - 1;
    } else if (IsDigit(c)) kinds[i] = Kind::Number;
    else if (IsCombiningMark(c)) kinds[i] = Kind::Mark;
    else if (c == kRightToLeftMark || (BidiText::IsRightToLeft(c) && !IsNumberSeparator(c) && !IsNumberAffix(c)))
      kinds[i] = Kind::Right;
    else if (c == kLeftToRightMark || IsLeftToRightLetter(c)) kinds[i] = Kind::Left;
  }
  // A mark takes the part of its letter.
  for (std::size_t i = 1; i < line.size(); ++i)
    if (kinds[i] == Kind::Mark) kinds[i] = kinds[i - 1];
  // Separators between digits and affixes touching a number join the number; the Arabic
  // separators and percent sign otherwise read as Arabic punctuation.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (kinds[i] != Kind::Neutral && kinds[i] != Kind::Mark) continue;
    const char32_t c = line[i];
    const bool numberBefore = i > 0 && kinds[i - 1] == Kind::Number;
    const bool numberAfter = i + 1 < line.size() && kinds[i + 1] == Kind::Number;
    if ((IsNumberSeparator(c) && numberBefore && numberAfter) || (IsNumberAffix(c) && (numberBefore || numberAfter)))
      kinds[i] = Kind::Number;
    else if (kinds[i] == Kind::Mark) kinds[i] = Kind::Neutral;
    else if (BidiText::IsRightToLeft(c)) kinds[i] = Kind::Right;
  }
  return kinds;
}

// Embedding levels without explicit embeddings: numbers after a left-to-right letter
// read as that letter, numbers otherwise count as right to left for the neutrals
// around them, neutrals between two of one direction take it, others the line's.
std::vector<int> Levels(std::vector<Kind> kinds, bool rightToLeft) {
  const Kind base = rightToLeft ? Kind::Right : Kind::Left;
  Kind lastStrong = base;
  for (Kind& kind : kinds) {
    if (kind == Kind::Left || kind == Kind::Right) lastStrong = kind;
    else if (kind == Kind::Number && lastStrong == Kind::Left) kind = Kind::Left;
  }
  auto side = [](Kind k) { return k == Kind::Number ? Kind::Right : k; };
  for (std::size_t i = 0; i < kinds.size();) {
    if (kinds[i] != Kind::Neutral) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < kinds.size() && kinds[end] == Kind::Neutral) ++end;
    const Kind before = i > 0 ? side(kinds[i - 1]) : base;
    const Kind after = end < kinds.size() ? side(kinds[end]) : base;
    std::fill(kinds.begin() + static_cast<std::ptrdiff_t>(i), kinds.begin() + static_cast<std::ptrdiff_t>(end),
              before == after ? before : base);
    i = end;
  }
  std::vector<int> levels(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == Kind::Number) levels[i] = 2;
    else if (rightToLeft) levels[i] = kinds[i] == Kind::Right ? 1 : 2;
    else levels[i] = kinds[i] == Kind::Right ? 1 : 0;
  }
  return levels;
}

// Pairs that swap when drawn right to left (the common ones of the mirroring table).
constexpr std::pair<char32_t, char32_t> kMirrorPairs[] = {
    {'(', ')'},       {'[', ']'},       {'{', '}'},       {'<', '>'},       {0xAB, 0xBB},     {0x2039, 0x203A},
    {0x2045, 0x2046}, {0x207D, 0x207E}, {0x208D, 0x208E}, {0x2264, 0x2265}, {0x2329, 0x232A}, {0x27E8, 0x27E9},
    {0x3008, 0x3009}, {0x300A, 0x300B}, {0x300C, 0x300D}, {0x3010, 0x3011}, {0xFE59, 0xFE5A}, {0xFF08, 0xFF09},
    {0xFF1C, 0xFF1E}, {0xFF3B, 0xFF3D}, {0xFF5B, 0xFF5D},
};

}  // namespace

bool BidiText::IsRightToLeft(char32_t c) {
  if (IsDigit(c) || IsCombiningMark(c)) return false;
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

bool BidiText::IsInvisibleControl(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0xFEFF;
}

bool BidiText::HasRightToLeft(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return c == kRightToLeftMark || IsRightToLeft(c); });
}

bool BidiText::StartsRightToLeft(std::u32string_view paragraph) {
  for (char32_t c : paragraph) {
    if (c == kRightToLeftMark || IsRightToLeft(c)) return true;
    if (c == kLeftToRightMark || IsLeftToRightLetter(c)) return false;
  }
  return false;
}

char32_t BidiText::Mirrored(char32_t c) {
  for (const auto& [open, close] : kMirrorPairs) {
    if (c == open) return close;
    if (c == close) return open;
  }
  return c;
}

BidiText::Order BidiText::Reorder(std::u32string_view line, bool rightToLeft) {
  Order order;
  order.levels = Levels(Classify(line), rightToLeft);
  // Spaces and controls at the end of the line go to the line's own level.
  for (std::size_t i = line.size(); i-- > 0;) {
    if (line[i] != ' ' && !IsInvisibleControl(line[i])) break;
    order.levels[i] = rightToLeft ? 1 : 0;
  }
  // Clusters of a letter and its marks move as one, the marks after the letter.
  std::vector<std::pair<std::size_t, std::size_t>> clusters;  // first, end
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (IsCombiningMark(line[i]) && !clusters.empty()) clusters.back().second = i + 1;
    else clusters.emplace_back(i, i + 1);
  }
  const int highest = order.levels.empty() ? 0 : *std::max_element(order.levels.begin(), order.levels.end());
  auto level = [&](const auto& cluster) { return order.levels[cluster.first]; };
  for (int from = highest; from >= 1; --from) {
    for (std::size_t i = 0; i < clusters.size();) {
      if (level(clusters[i]) < from) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < clusters.size() && level(clusters[end]) >= from) ++end;
      std::reverse(clusters.begin() + static_cast<std::ptrdiff_t>(i), clusters.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  }
  order.visual.reserve(line.size());
  for (const auto& [first, end] : clusters)
    for (std::size_t i = first; i < end; ++i) order.visual.push_back(i);
  return order;
}

std::u32string BidiText::Visual(std::u32string_view line, bool rightToLeft) {
  const Order order = Reorder(line, rightToLeft);
  std::u32string out;
  out.reserve(line.size());
  for (std::size_t index : order.visual) {
    if (IsInvisibleControl(line[index])) continue;
    out += order.levels[index] % 2 == 1 ? Mirrored(line[index]) : line[index];
  }
  return out;
}

}  // namespace engine
