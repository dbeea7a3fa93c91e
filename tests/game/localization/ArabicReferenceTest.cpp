// The game's Arabic shaping and ordering against libfribidi: every Arabic text of the
// shipped table and a generated set of edge cases must come out the same, apart from
// the differences listed below, each made on purpose.
#include <fribidi.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Utf8.hpp"
#include "engine/ui/BidiText.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/localization/ArabicFixer.hpp"
#include "game/localization/LocalizationController.hpp"

namespace {

using engine::BidiText;

bool IsDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9); }
bool IsSign(char32_t c) { return c == '%' || c == '$' || c == '#' || c == '+' || c == '-' || c == 0xB0 || c == 0x066A; }
bool IsMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x0610 && c <= 0x061A); }

// European-number characters that appear in no text: the reference reads them as digits.
constexpr char32_t kOpenStandIn = 0xB9, kCloseStandIn = 0xB2;
constexpr char32_t kSignStandIns[] = {0x2070, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
constexpr char32_t kSigns[] = {'%', '$', '#', '+', '-', 0xB0, 0x066A};

// The placeholder "{n}": filled in with a number after shaping, so it is ordered as one.
std::u32string PlaceholdersAsNumbers(std::u32string text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    std::size_t end = i + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end > i + 1 && end < text.size() && text[end] == '}') text[i] = kOpenStandIn, text[end] = kCloseStandIn;
  }
  return text;
}

// A sign or unit touching a number ("-5", "50%", "#3") stays where the reader meets it,
// next to the number as written, instead of moving to the far side of the number.
std::u32string SignsWithTheirNumber(std::u32string text) {
  auto numeric = [&](std::size_t i) {
    const char32_t c = text[i];
    return IsDigit(c) || c == kOpenStandIn || c == kCloseStandIn ||
           std::find(std::begin(kSignStandIns), std::end(kSignStandIns), c) != std::end(kSignStandIns);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsSign(text[i])) continue;
    if ((i > 0 && numeric(i - 1)) || (i + 1 < text.size() && numeric(i + 1)))
      text[i] = kSignStandIns[std::find(std::begin(kSigns), std::end(kSigns), text[i]) - std::begin(kSigns)];
  }
  return text;
}

std::u32string UndoStandIns(std::u32string text) {
  for (char32_t& c : text) {
    if (c == kOpenStandIn) c = '{';
    else if (c == kCloseStandIn) c = '}';
    for (std::size_t k = 0; k < std::size(kSignStandIns); ++k)
      if (c == kSignStandIns[k]) c = kSigns[k];
  }
  return text;
}

// A lone hamza joins nothing; the game draws it in its presentation form, which the font
// draws as the letter itself.
std::u32string HamzaAsLetter(std::u32string text) {
  std::replace(text.begin(), text.end(), U'\uFE80', U'\u0621');
  return text;
}

struct Difference {
  const char* what;
  const char* reason;
  std::u32string (*onInput)(std::u32string);   // makes the reference read it the game's way
  std::u32string (*onOutput)(std::u32string);  // applied to both results
};

std::u32string Same(std::u32string text) { return text; }

const Difference kDifferences[] = {
    {"placeholders kept as numbers", "a \"{n}\" is replaced by a number after shaping", PlaceholdersAsNumbers, Same},
    {"signs on the reader's side of a number", "\"-5\" and \"50%\" read as printed, sign and number together",
     SignsWithTheirNumber, Same},
    {"hamza's presentation form", "the isolated form and the letter are the same picture", Same, HamzaAsLetter},
};

// What the game does to a text before shaping, as ArabicFixer documents it: bracketed
// notes dropped, yeh written as Farsi yeh, Persian digits, direction marks dropped (an
// Arabic line reads right to left whatever marks it holds, and a mark never parts two
// letters); diacritics go after shaping.
std::u32string AsTheGamePreparesIt(std::u32string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') {
      const std::size_t close = text.find(']', i);
      if (close == std::u32string_view::npos) break;
      i = close;
      continue;
    }
    if (text[i] != U'\u200E' && text[i] != U'\u200F') out += text[i];
  }
  std::replace(out.begin(), out.end(), U'\u064A', U'\u06CC');
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '{') {  // a placeholder's digits stay as written
      while (i + 1 < out.size() && out[i + 1] >= '0' && out[i + 1] <= '9') ++i;
      continue;
    }
    if (out[i] >= '0' && out[i] <= '9') out[i] = 0x06F0 + (out[i] - '0');
    else if (out[i] >= 0x0660 && out[i] <= 0x0669) out[i] = 0x06F0 + (out[i] - 0x0660);
  }
  return out;
}

std::u32string Drawable(std::u32string text) {
  std::erase_if(text, [](char32_t c) { return IsMark(c) || BidiText::IsInvisibleControl(c); });
  return text;
}

std::vector<std::u32string> Lines(std::u32string_view text) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(U'\n', start);
    lines.emplace_back(text.substr(start, end == std::u32string_view::npos ? end : end - start));
    if (end == std::u32string_view::npos) return lines;
    start = end + 1;
  }
}

std::u32string ByReference(std::u32string_view text) {
  std::u32string prepared = AsTheGamePreparesIt(text);
  for (const Difference& d : kDifferences) prepared = d.onInput(prepared);
  std::u32string out;
  const std::vector<std::u32string> lines = Lines(prepared);
  for (const std::u32string& line : lines) {
    if (&line != &lines.front()) out += U'\n';
    std::vector<FriBidiChar> logical(line.begin(), line.end()), visual(line.size() + 1);
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (!line.empty())
      fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &direction, visual.data(), nullptr,
                      nullptr, nullptr);
    out += Drawable(UndoStandIns(std::u32string(visual.begin(), visual.begin() + static_cast<std::ptrdiff_t>(line.size()))));
  }
  for (const Difference& d : kDifferences) out = d.onOutput(out);
  return out;
}

std::u32string ByTheGame(std::u32string_view text) {
  const std::u32string fixed = engine::utf8::Decode(game::ArabicFixer::Fix(engine::utf8::Encode(text)));
  std::u32string out;
  const std::vector<std::u32string> lines = Lines(fixed);
  for (const std::u32string& line : lines) {
    if (&line != &lines.front()) out += U'\n';
    out += BidiText::Visual(line, true);
  }
  for (const Difference& d : kDifferences) out = d.onOutput(out);
  return out;
}

std::string Hex(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) out += fmt::format("{:04X} ", static_cast<std::uint32_t>(c));
  return out;
}

// Edge cases built from pieces: joins around marks and joiners, numbers with every
// separator and sign, brackets, Latin words, punctuation.
std::vector<std::u32string> GeneratedTexts() {
  const std::u32string pieces[] = {
      U"\u0645\u0631\u062D\u0628\u0627", U"\u0633\u064A\u0627\u0631\u0629", U"\u0644\u0627", U"\u0628\u0621\u0628",
      U"\u0627\u0644\u0625\u0639\u062F\u0627\u062F\u0627\u062A", U"\u0628\u064E\u0628", U"\u0628\u0610\u0628",
      U"\u0628\u200D", U"\u0628\u200C\u0628", U"\u0628\u200F\u0628", U"\u0628\u200E\u0628", U"ABS", U"Level",
      U"25", U"1.5", U"1\u066B5", U"1\u066C000", U"1\u060C5", U"50%", U"50\u066A", U"{0}", U"{1}%", U"-5", U"+10",
      U"#3", U"(", U")", U"\u2039", U"\u203A", U"\u00AB", U"\u00BB", U"\u060C", U"\u061F", U"!", U":",
      U"km/h", U"\u0661\u0662",
  };
  std::vector<std::u32string> texts;
  for (const auto& a : pieces)
    for (const auto& b : pieces) texts.push_back(a + U" " + b);
  for (const auto& a : pieces) texts.push_back(U"\u0628 " + a + U" \u0628");
  return texts;
}

void ExpectSameAsReference(const std::vector<std::u32string>& texts, const char* source) {
  int differing = 0;
  for (const std::u32string& text : texts) {
    const std::u32string game = ByTheGame(text), reference = ByReference(text);
    if (game == reference) continue;
    if (++differing <= 15)
      ADD_FAILURE() << source << " text " << Hex(text) << "\n  game:      " << Hex(game) << "\n  reference: " << Hex(reference);
  }
  EXPECT_EQ(differing, 0) << "of " << texts.size() << " " << source << " texts";
}

TEST(ArabicReferenceTest, ShippedTableMatchesTheReference) {
  game::SingletonRegistry::ResetAll();
  ASSERT_TRUE(game::LocalizationController::Update());
  std::vector<std::u32string> texts;
  for (const auto& [key, translations] : game::LocalizationController::KeysValues()) {
    const auto arabic = translations.find("Arabic");
    if (arabic != translations.end() && !arabic->second.empty()) texts.push_back(engine::utf8::Decode(arabic->second));
  }
  EXPECT_GT(texts.size(), 150u);
  ExpectSameAsReference(texts, "shipped");
  game::SingletonRegistry::ResetAll();
}

TEST(ArabicReferenceTest, GeneratedEdgeCasesMatchTheReference) { ExpectSameAsReference(GeneratedTexts(), "generated"); }

}  // namespace
