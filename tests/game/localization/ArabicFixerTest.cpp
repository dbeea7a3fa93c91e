/*
 * Feeds Arabic and mixed text through ArabicFixer::Fix and compares what would be drawn with
 * expected presentation forms. Fix works on UTF-8 and its result is still in an order the layout
 * has to rearrange, so Drawn applies the same per-line bidi step before comparing. Most cases sit
 * in one table that drives a parameterized test; the plain tests below cover the optional
 * arguments and broken input.
 */
#include "game/localization/ArabicFixer.hpp"

#include <gtest/gtest.h>

#include "engine/core/Utf8.hpp"
#include "engine/ui/BidiText.hpp"

namespace {

std::string U(std::u32string_view text) { return engine::utf8::Encode(text); }

// The fixed text as the text layout draws it, line by line from the left.
std::string Drawn(const std::string& fixed) {
  // Decoding comes first because splitting and reordering work on whole code points; reordering
  // bytes would tear letters apart.
  const std::u32string text = engine::utf8::Decode(fixed);
  std::u32string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(U'\n', start);
    // On the last line end is npos, and passing it on as the count takes the rest of the text.
    const std::u32string_view line = std::u32string_view(text).substr(start, end == std::u32string::npos ? end : end - start);
    // Each line picks its direction from its own content, so a Latin line and an Arabic line in
    // one text don't affect each other.
    out += engine::BidiText::Visual(line, engine::BidiText::StartsRightToLeft(line));
    if (end == std::u32string::npos) break;
    out += U'\n';
    start = end + 1;
  }
  return engine::utf8::Encode(out);
}

// The input is in reading order and the expected text in drawing order, so the two run opposite
// ways for Arabic. The name also becomes part of the test's name and must be unique in the table.
struct ShapeCase {
  const char* name;
  std::u32string input;
  std::u32string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the struct's bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Expected strings are presentation forms in visual (left-to-right drawing) order.
const ShapeCase kCases[] = {
    {"isolated letter", U"\u0628", U"\uFE8F"},
    {"initial medial final", U"\u0628\u0628\u0628", U"\uFE90\uFE92\uFE91"},
    {"right joining letter breaks the word", U"\u0645\u0631\u062D\u0628\u0627", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    {"hamza joins neither side", U"\u0628\u0621\u0628", U"\uFE8F\uFE80\uFE8F"},
    {"lam alef alone", U"\u0644\u0627", U"\uFEFB"},
    {"lam alef after a joining letter", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
    {"lam alef madda and hamza forms", U"\u0644\u0622 \u0644\u0623 \u0644\u0625", U"\uFEF9 \uFEF7 \uFEF5"},
    {"yeh is written as farsi yeh", U"\u0628\u064A\u062A", U"\uFE96\uFBFF\uFE91"},
    {"final farsi yeh", U"\u0641\u064A", U"\uFBFD\uFED3"},
    {"diacritics dropped without breaking joins", U"\u0628\u064E\u0628", U"\uFE90\uFE91"},
    {"digits become persian and keep their order", U"\u0639\u0645\u0631 25", U"\u06F2\u06F5 \uFEAE\uFEE4\uFECB"},
    {"number with separators stays one run", U"\u0628 1.5", U"\u06F1.\u06F5 \uFE8F"},
    {"latin word keeps its order", U"Hi \u0628\u0627", U"\uFE8E\uFE91 Hi"},
    {"brackets are mirrored", U"(\u0628)", U"(\uFE8F)"},
    {"each line is shaped on its own", U"\u0628\u0627\n\u0644\u0627", U"\uFE8E\uFE91\n\uFEFB"},
    {"bracketed prefix removed", U"[b]\u0628\u0627", U"\uFE8E\uFE91"},
    {"unclosed bracket removes the rest", U"\u0628\u0627[tail", U"\uFE8E\uFE91"},
    {"zero width non joiner splits and goes", U"\u0628\u200C\u0628", U"\uFE8F\uFE8F"},
    {"placeholder kept for formatting", U"\u0628 {0}%", U"{0}% \uFE8F"},
    {"arabic decimal separator keeps the number whole", U"\u0628 1\u066B5", U"\u06F1\u066B\u06F5 \uFE8F"},
    {"arabic thousands separator keeps the number whole", U"\u0628 1\u066C000", U"\u06F1\u066C\u06F0\u06F0\u06F0 \uFE8F"},
    {"arabic comma between digits keeps the number whole", U"\u0628 1\u060C5", U"\u06F1\u060C\u06F5 \uFE8F"},
    {"arabic comma between words stays a comma", U"\u0628\u060C \u0628", U"\uFE8F \u060C\uFE8F"},
    {"arabic percent sign goes with its number", U"\u0628 50\u066A", U"\u06F5\u06F0\u066A \uFE8F"},
    {"zero width joiner joins and goes", U"\u0628\u200D \u0628", U"\uFE8F \uFE91"},
    {"right to left mark keeps the join", U"\u0628\u200F\u0628", U"\uFE90\uFE91"},
    {"left to right mark keeps the join", U"\u0628\u200E\u0628", U"\uFE90\uFE91"},
    {"quranic sign keeps the join", U"\u0628\u0610\u0628", U"\uFE90\uFE91"},
    {"slash between words reads right to left", U"\u0643\u0645/\u0633", U"\uFEB1/\uFEE2\uFEDB"},
    {"single guillemets are mirrored", U"\u2039\u0628\u203A", U"\u2039\uFE8F\u203A"},
};

class ArabicFixerCases : public testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicFixerCases, ShapesToPresentationFormsInVisualOrder) {
  // Three U+0628 letters, for example, must give FE90 FE92 FE91: reading starts at the right with
  // the initial form FE91, and the final form FE90 is drawn leftmost.
  EXPECT_EQ(Drawn(game::ArabicFixer::Fix(U(GetParam().input))), U(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Shaping, ArabicFixerCases, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  // GoogleTest accepts only letters, digits and underscores in these names, so a case name with
  // other punctuation would need more handling here.
  for (char& ch : name) {
    if (ch == ' ') ch = '_';
  }
  return name;
});

TEST(ArabicFixerTest, LeftToRightModeFixesOnlyTheArabicRuns) {
  // With false as the second argument the Latin words keep their places, while the two Arabic
  // words between them swap: the one read first, FE8E FE91, is drawn to the right of FEFB.
  EXPECT_EQ(Drawn(game::ArabicFixer::Fix(U(U"Level \u0628\u0627 \u0644\u0627 done"), false)),
            U(U"Level \uFEFB \uFE8E\uFE91 done"));
  EXPECT_EQ(Drawn(game::ArabicFixer::Fix(U(U"\u0628\u0627"), true)), U(U"\uFE8E\uFE91"));
  // Right-to-left text reads right to left even when it starts with a Latin word.
  EXPECT_EQ(Drawn(game::ArabicFixer::Fix(U(U"ABS \u0628"))), U(U"\uFE8F ABS"));
}

TEST(ArabicFixerTest, ShapingOptionsKeepDiacriticsAndWesternDigits) {
  // False as the third argument keeps the vowel mark U+064E and the western 7. In drawing order
  // the mark still follows its letter, so it isn't attached to the space beside it.
  EXPECT_EQ(Drawn(game::ArabicFixer::Fix(U(U"\u0628\u064E 7"), true, false)), U(U"7 \uFE8F\u064E"));
  // A Quranic sign stays on the letter it was written after.
  EXPECT_EQ(Drawn(game::ArabicFixer::Fix(U(U"\u0628\u0610\u0628"), true, false)), U(U"\uFE90\uFE91\u0610"));
}

TEST(ArabicFixerTest, MalformedUtf8DoesNotBreakShaping) {
  // The bytes D8 A8 encode U+0628, and FF can't occur in UTF-8, so it decodes to U+FFFD. That
  // character joins nothing, which leaves the letter in its isolated form FE8F.
  EXPECT_EQ(Drawn(game::ArabicFixer::Fix("\xD8\xA8\xFF")), U(U"\uFFFD\uFE8F"));
}

}  // namespace
