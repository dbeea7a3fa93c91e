#include "engine/ui/BidiText.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Utf8.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/UiFontCache.hpp"
#include "engine/ui/UiTextLayout.hpp"

namespace {

using engine::BidiText;

// Hebrew letters stand in for right-to-left text: one letter, one code point, no shaping.
TEST(BidiTextTest, ReordersRunsByTheLinesDirection) {
  struct Case {
    const char* name;
    std::u32string logical;
    bool rightToLeft;
    std::u32string drawn;
  };
  const Case cases[] = {
      {"left to right line with a right-to-left run", U"go \u05D0\u05D1 \u05D2 now", false, U"go \u05D2 \u05D1\u05D0 now"},
      {"number after a right-to-left word keeps its digits", U"a \u05D0 12.5 \u05D1", false, U"a \u05D1 12.5 \u05D0"},
      {"right to left line with a latin word and a number", U"\u05D0 ab 3 \u05D1", true, U"\u05D1 ab 3 \u05D0"},
      {"latin words together keep their space", U"\u05D0 ab cd", true, U"ab cd \u05D0"},
      {"trailing space stays at the line's end", U"\u05D0\u05D1 ", true, U" \u05D1\u05D0"},
      {"brackets mirror in a right-to-left run", U"\u05D0 (\u05D1)", true, U"(\u05D1) \u05D0"},
      {"a mark stays after its letter", U"\u05D0\u05B4\u05D1", true, U"\u05D1\u05D0\u05B4"},
      {"format placeholder reads as a number", U"\u05D0 -{0}%", true, U"-{0}% \u05D0"},
      {"direction marks are not drawn", U"\u200F\u05D0 x", true, U"x \u05D0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::utf8::Encode(BidiText::Visual(c.logical, c.rightToLeft)), engine::utf8::Encode(c.drawn)) << c.name;
  EXPECT_TRUE(BidiText::StartsRightToLeft(U"12 \u200Fab"));
  EXPECT_FALSE(BidiText::StartsRightToLeft(U"(ab \u05D0"));
  EXPECT_FALSE(BidiText::StartsRightToLeft(U"12 %"));
}

struct DrawnGlyph {
  char32_t codepoint;
  float x, y;
};

// The laid-out glyphs, told apart by their place in the font atlas.
std::vector<DrawnGlyph> Drawn(const engine::UiTextLayoutResult& layout, engine::UiFontCache& fonts,
                              std::u32string_view letters, int pixelSize) {
  std::map<std::pair<float, float>, char32_t> byPlace;
  for (char32_t c : letters) {
    const auto& g = fonts.Glyph(engine::UiFontStyle::Regular, c, pixelSize);
    byPlace[{g.uvMin.x, g.uvMin.y}] = c;
  }
  std::vector<DrawnGlyph> out;
  for (const auto& q : layout.quads) {
    const auto found = byPlace.find({q.uvMin.x, q.uvMin.y});
    out.push_back({found == byPlace.end() ? U'?' : found->second, q.rect.x, q.rect.y});
  }
  return out;
}

TEST(BidiTextTest, WrappedArabicKeepsItsLinesInReadingOrder) {
  engine::UiFontCache fonts;
  // Three words of three letters; the first letter of each word (initial form) names it.
  const std::u32string first = U"\uFE91\uFE92\uFE90", second = U"\uFEB3\uFEB4\uFEB2", third = U"\uFEE3\uFEE4\uFEE2";
  const std::u32string text = U"\u200F" + first + U" " + second + U" " + third;
  const auto elements = engine::RichText::Parse(engine::utf8::Encode(text), engine::Color::White(), 40, false);
  engine::UiTextLayoutSettings settings;
  settings.alignment = engine::TextAnchor::UpperRight;
  settings.rect = {0, 0, 2000, 400};
  const float oneLine = engine::UiTextLayout::Layout(elements, fonts, settings).size.x;
  settings.rect.width = oneLine * 0.75f;  // two words fit, three do not
  const auto wrapped = engine::UiTextLayout::Layout(elements, fonts, settings);
  ASSERT_EQ(wrapped.lineCount, 2);

  const auto glyphs = Drawn(wrapped, fonts, first + second + third, 40);
  ASSERT_EQ(glyphs.size(), 9u);
  auto find = [&](char32_t c) {
    for (const DrawnGlyph& g : glyphs)
      if (g.codepoint == c) return g;
    ADD_FAILURE() << "glyph U+" << std::hex << static_cast<int>(c) << " not drawn";
    return DrawnGlyph{};
  };
  const DrawnGlyph a = find(first[0]), b = find(second[0]), c = find(third[0]);
  // The first two words share the top line, the first one on the right; the third goes below.
  EXPECT_NEAR(a.y, b.y, 8);
  EXPECT_LT(c.y, a.y - 20);
  EXPECT_GT(a.x, b.x);
  // Each word reads right to left: its initial letter is its rightmost glyph.
  EXPECT_GT(a.x, find(first[2]).x);
  EXPECT_GT(c.x, find(third[2]).x);
  // Right-aligned lines end at the rectangle's right edge.
  EXPECT_NEAR(a.x + fonts.Glyph(engine::UiFontStyle::Regular, first[0], 40).size.x, settings.rect.width, 8);
}

}  // namespace
