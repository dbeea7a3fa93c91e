/*
 * Rich text passes through two stages: parsing turns a string into glyphs, line breaks and sprites
 * that carry their own style, and layout places those as quads inside a rectangle. The parser
 * tests look at the elements directly; the last test hands them on to the layout with a font
 * cache.
 */
#include "engine/ui/RichText.hpp"

#include <gtest/gtest.h>

#include "engine/ui/UiFontCache.hpp"
#include "engine/ui/UiTextLayout.hpp"

namespace {

using Kind = engine::RichTextElement::Kind;

// Flattens elements to a string for comparison: a line break becomes |, a sprite its name in
// brackets, and style is dropped. The cast keeps one byte of each codepoint, so this suits ASCII
// text only.
std::string Glyphs(const std::vector<engine::RichTextElement>& elements) {
  std::string out;
  for (const auto& e : elements) {
    if (e.kind == Kind::Glyph) out += static_cast<char>(e.codepoint);
    if (e.kind == Kind::LineBreak) out += '|';
    if (e.kind == Kind::Sprite) out += "[" + e.sprite + "]";
  }
  return out;
}

TEST(RichTextTest, TagsAndLiterals) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // A tag that is unknown, unfinished or has a bad value stays in the text in full, and so does a
  // lone < or >. A closing tag with nothing to close is swallowed.
  for (const Case& c : {Case{"plain", "plain"}, Case{"a<br>b\nc", "a|b|c"},
                        Case{"<color=#FF0000>red</color>", "red"}, Case{"<size=50%>s</size>", "s"},
                        Case{"<sprite name=\"T_Cash\" color=#00FFBF> 100", "[T_Cash] 100"},
                        Case{"<sprite=T_Star>", "[T_Star]"}, Case{"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
                        Case{"<unknown>x", "<unknown>x"}, Case{"<color=nothing>x", "<color=nothing>x"},
                        Case{"<size=>x", "<size=>x"}, Case{"<b", "<b"}, Case{"</color>x", "x"}}) {
    EXPECT_EQ(Glyphs(engine::RichText::Parse(c.text, engine::Color::White(), 40, false)), c.shown) << c.text;
  }
}

TEST(RichTextTest, ColoursSizesAndBoldNestAndUnwind) {
  const auto e = engine::RichText::Parse("<size=60>A<color=#00FF00>B<b>C</b></color></size>D<size=+10>E<size=150%>F", engine::Color::White(), 40, false);
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].size, 60);
  EXPECT_EQ(e[1].color, engine::Color(0, 1, 0, 1));
  EXPECT_TRUE(e[2].bold);
  EXPECT_EQ(e[3].color, engine::Color::White());
  EXPECT_EQ(e[3].size, 40);
  EXPECT_FALSE(e[3].bold);
  // +10 adds to the label's 40. That tag is never closed, yet F's 150% gives 60 from the 40, not
  // 75 from the 50 in force.
  EXPECT_EQ(e[4].size, 50);
  EXPECT_EQ(e[5].size, 60);  // percentages are of the label's own size
  const auto sprite = engine::RichText::Parse("<sprite name=\"T_Gold\" color=#FFD78F>", engine::Color::White(), 40, false);
  ASSERT_EQ(sprite.size(), 1u);
  engine::Color gold;
  ASSERT_TRUE(engine::Color::FromHtml("#FFD78F", gold));
  EXPECT_EQ(sprite[0].color, gold);
  EXPECT_EQ(engine::RichText::StripTags("<color=red>Hi</color> <sprite=T_Ads>there"), "Hi there");
}

TEST(RichTextTest, TagsOffShowsThemAsText) {
  EXPECT_EQ(Glyphs(engine::RichText::Parse("<b>x</b>", engine::Color::White(), 40, false, false)), "<b>x</b>");
}

TEST(RichTextTest, LayoutWrapsAtSpacesAndAligns) {
  engine::UiFontCache fonts;
  engine::UiTextLayoutSettings settings;
  settings.alignment = engine::TextAnchor::UpperLeft;
  settings.rect = {0, 0, 1000, 400};
  const auto one = engine::UiTextLayout::Layout(engine::RichText::Parse("word word word", engine::Color::White(), 40, false), fonts, settings);
  EXPECT_EQ(one.lineCount, 1);
  const float wordsWidth = one.size.x;
  // The full width is three words and two spaces, so two words and one space need a little under
  // two thirds of it.
  settings.rect.width = wordsWidth * 0.7f;  // room for two words, not three
  const auto wrapped = engine::UiTextLayout::Layout(engine::RichText::Parse("word word word", engine::Color::White(), 40, false), fonts, settings);
  EXPECT_EQ(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.size.x, settings.rect.width);
  EXPECT_NEAR(wrapped.size.y, one.size.y * 2, 1);
  // Right alignment puts the widest line's end at the rectangle's right edge.
  settings.alignment = engine::TextAnchor::UpperRight;
  const auto right = engine::UiTextLayout::Layout(engine::RichText::Parse("word", engine::Color::White(), 40, false), fonts, settings);
  float maxX = 0;
  for (const auto& q : right.quads) maxX = std::max(maxX, q.rect.XMax());
  // The rectangle still has the narrowed width here; the slack of 4 leaves room for blank space
  // beside the last glyph.
  EXPECT_NEAR(maxX, settings.rect.width, 4);
  // Inline sprites take room and keep their name.
  const auto withIcon = engine::UiTextLayout::Layout(engine::RichText::Parse("<sprite=T_Cash>5", engine::Color::White(), 40, false), fonts, settings);
  ASSERT_FALSE(withIcon.quads.empty());
  EXPECT_EQ(withIcon.quads.front().sprite, "T_Cash");
}

}  // namespace
