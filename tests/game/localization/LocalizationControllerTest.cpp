/*
 * Feeds small in-memory tables to LocalizationController and compares the texts it returns, its
 * current language and the problems it logs with exact expected values. The fixture resets the
 * singletons, loads kTable and empties the log, so a test sees only the messages of its own calls.
 * A lookup tries the current language, then English, then answers with the key itself. The
 * parameterised tests offer faulty tables on top of the loaded one and check that it survives. The
 * last test leaves the fixture aside and walks the game's own table, every key in every language.
 */
#include "game/localization/LocalizationController.hpp"

#include <gtest/gtest.h>

#include "game/foundation/SingletonRegistry.hpp"
#include "game/localization/LocalizationSettings.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::LocalizationController;

// The header's first cell is empty because the first column holds the keys; each further header
// cell names a language. The rows cover the separate paths of a lookup: a cell for one language
// only, no cell filled at all, a placeholder, a placeholder that is never closed, and an Arabic
// text with a bracketed prefix. The last row ends without a newline, since an empty last line
// would count as a row with too few cells and the table would be refused.
constexpr const char* kTable =
    ",English,Russian,Arabic\n"
    "ui.hello,Hello,Привет,مرحبا\n"
    "ui.only,Only English,,\n"
    "ui.career,Career {0}%,Карьера {0}%,المسيرة {0}%\n"
    "ui.tagged,Tagged,Метка,[note]لا\n"
    "ui.nothing,,,\n"
    "ui.broken,Broken {0,Сломано {0,";

class LocalizationControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    game::SingletonRegistry::ResetAll();
    ASSERT_TRUE(LocalizationController::Update(kTable));
    // The capture is a member and so exists before the table is loaded; clearing it here keeps
    // messages of the load out of the exact comparisons in the tests.
    _log.Clear();
  }
  void TearDown() override { game::SingletonRegistry::ResetAll(); }

  testing_support::LogCapture _log;
};

TEST_F(LocalizationControllerTest, LoadsLanguagesInColumnOrder) {
  EXPECT_EQ(LocalizationController::KnownLanguages(), (std::vector<std::string>{"English", "Russian", "Arabic"}));
  // Rows are counted without the header. The key whose cells are all empty is counted too, so an
  // untranslated key is still a known one.
  EXPECT_EQ(LocalizationController::KeysValues().size(), 6u);
  EXPECT_EQ(LocalizationController::Language().Value(), game::LocalizationSettings::Instance()->DefaultLanguage);
  EXPECT_EQ(LocalizationController::Language().DefaultValue(), "English");
}

TEST_F(LocalizationControllerTest, FollowsTheCurrentLanguage) {
  std::vector<std::string> heard;
  auto subscription = LocalizationController::Language().Changed.Subscribe([&](const std::string& l) { heard.push_back(l); });
  EXPECT_EQ(LocalizationController::Get("ui.hello"), "Hello");
  LocalizationController::Language().SetValue("Russian");
  EXPECT_EQ(LocalizationController::Get("ui.hello"), "Привет");
  // Only the change is heard: subscribing does not report the value that was already set.
  EXPECT_EQ(heard, std::vector<std::string>{"Russian"});
  EXPECT_TRUE(_log.Problems().empty());
}

TEST_F(LocalizationControllerTest, FallsBackToTheDefaultLanguage) {
  LocalizationController::Language().SetValue("Russian");
  EXPECT_EQ(LocalizationController::Get("ui.only"), "Only English");
  // A language the table has no column for is accepted here. The lookup then falls back to English
  // just as for an empty cell, and only the wording of the logged problem differs: "not found"
  // instead of "is empty".
  LocalizationController::Language().SetValue("Klingon");
  EXPECT_EQ(LocalizationController::Get("ui.only"), "Only English");
  EXPECT_EQ(_log.Problems(), (std::vector<std::string>{
                                 "Localization key 'ui.only' translation for language 'Russian' is empty!",
                                 "Localization key 'ui.only' translation for language 'Klingon' not found!"}));
}

TEST_F(LocalizationControllerTest, MissesAnswerWithTheKeyOrNothing) {
  // With a language other than the default, a key without any text has two cells to try, and the
  // log shows both.
  LocalizationController::Language().SetValue("Russian");
  EXPECT_EQ(LocalizationController::Get(""), "");
  EXPECT_EQ(LocalizationController::Get("ui.unknown"), "ui.unknown");
  // The Russian cell is empty, then the English one, and then the key is returned. That makes
  // three problems for this one call, after one each for the empty and the unknown key.
  EXPECT_EQ(LocalizationController::Get("ui.nothing"), "ui.nothing");
  EXPECT_EQ(_log.Problems(), (std::vector<std::string>{
                                 "Localization key is empty!",
                                 "Localization key 'ui.unknown' not found!",
                                 "Localization key 'ui.nothing' translation for language 'Russian' is empty!",
                                 "Localization key 'ui.nothing' translation for language 'English' is empty!",
                                 "Localization key 'ui.nothing' translation not found!"}));
}

TEST_F(LocalizationControllerTest, FillsInArguments) {
  EXPECT_EQ(LocalizationController::Get("ui.career", 25), "Career 25%");
  LocalizationController::Language().SetValue("Russian");
  EXPECT_EQ(LocalizationController::Get("ui.career", 25), "Карьера 25%");
  // A text with an unclosed placeholder comes back as it stands in the table, still in the current
  // language, and the failure is logged once instead of being thrown at the caller.
  EXPECT_EQ(LocalizationController::Get("ui.broken", 1), "Сломано {0");
  EXPECT_EQ(_log.CountContaining("[LocalizationController::Get] Can't fill in the text of 'ui.broken'"), 1u);
}

TEST_F(LocalizationControllerTest, ArabicIsShapedAndLosesItsBracketedPrefix) {
  // The five letters of the greeting become meem initial, reh final, hah initial, beh medial and
  // alef final. Reh does not join to the letter after it, so hah starts a new joined group in the
  // middle of the word.
  LocalizationController::Language().SetValue("Arabic");
  // Joined forms in reading order behind a right-to-left mark; the text layout draws them right to left.
  EXPECT_EQ(LocalizationController::Get("ui.hello"), "\u200F\uFEE3\uFEAE\uFEA3\uFE92\uFE8E");
  // The bracketed prefix is dropped, and lam followed by alef merges into a single ligature, so
  // two letters in the table give one character after the mark.
  EXPECT_EQ(LocalizationController::Get("ui.tagged"), "\u200F\uFEFB");
  // A line composed of a Latin name and an Arabic text still reads right to left.
  EXPECT_EQ(LocalizationController::DirectionMark(), "\u200F");
  // An English fallback made of Latin letters gets neither shaping nor a direction mark, even
  // while the language is Arabic.
  EXPECT_EQ(LocalizationController::Get("ui.only"), "Only English");
  // The number must keep its digits in order next to the percent sign; reversing the whole line
  // would break "40%" apart.
  const std::string career = LocalizationController::Get("ui.career", 40);
  EXPECT_NE(career.find("40%"), std::string::npos) << career;
  // A text taken from English because the Arabic cell is empty is shaped too
  // (the Arabic yeh is written in its Farsi form, as everywhere in the game).
  ASSERT_TRUE(LocalizationController::Update(",English,Arabic\nui.brand,\u0633\u064A\u0627\u0631\u0629,"));
  // The language stays Arabic across the new load. The expected forms are seen initial, yeh
  // medial, alef final, then reh and teh marbuta isolated, because neither alef nor reh joins to
  // what follows.
  EXPECT_EQ(LocalizationController::Get("ui.brand"), "\u200F\uFEB3\uFBFF\uFE8E\uFEAD\uFE93");
}

// One table that must be refused, with the complete list of problems it logs, in order.
struct BadTable {
  const char* name;
  const char* text;
  std::vector<std::string> lines;
};

// GoogleTest finds this overload through the namespace of BadTable and prints the short name for a
// failed case instead of the raw bytes of the struct.
void PrintTo(const BadTable& t, std::ostream* os) { *os << t.name; }

const BadTable kBadTables[] = {
    {"repeated key", ",English\nui.a,A\nui.b,B\nui.a,C", {"Localization key 'ui.a' has 1 duplicates!"}},
    {"repeated language", ",English,English,Russian,Russian,Russian\nui.a,A,A,A,A,A",
     {"Localization language 'English' has 1 duplicates!", "Localization language 'Russian' has 2 duplicates!"}},
    {"empty language", ",English,,Russian\nui.a,A,B,C", {"Localization language has empty value!"}},
    {"empty key", ",English\nui.a,A\n,B", {"Localization key has empty value!"}},
    {"short line", ",English,Russian\nui.a,A,Б\n", {"Localization table can't be read: line 3 has 1 cells, the header has 3"}},
};

// Inherits the fixture, so kTable is already loaded when the faulty table arrives.
class LocalizationBadTables : public LocalizationControllerTest, public testing::WithParamInterface<BadTable> {};

TEST_P(LocalizationBadTables, AreRefusedAndKeepThePreviousTable) {
  EXPECT_FALSE(LocalizationController::Update(GetParam().text));
  EXPECT_EQ(_log.Problems(), GetParam().lines);
  // The old text is still served, so a table is checked before it replaces the one in use.
  EXPECT_EQ(LocalizationController::Get("ui.hello"), "Hello");
}

// GoogleTest allows only letters, digits and underscores in these names, so "repeated key" becomes
// "repeated_key". Names must also differ from each other within the suite.
INSTANTIATE_TEST_SUITE_P(Validation, LocalizationBadTables, testing::ValuesIn(kBadTables), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (ch == ' ') ch = '_';
  }
  return name;
});

// The keys the game's code asks for; screens built later name theirs in their templates.
const char* const kCodeKeys[] = {
    "ui.car", "ui.career", "ui.checkpointgui.button.get", "ui.checkpoints.button.start", "ui.day", "ui.distance",
    "ui.drift", "ui.exit", "ui.exitGame", "ui.free", "ui.jump", "ui.km", "ui.kph", "ui.later", "ui.loading", "ui.m",
    "ui.mi", "ui.mph", "ui.no", "ui.race.ready.header", "ui.race.start.header", "ui.rate", "ui.rateUs",
    "ui.rateUsAndGetCar", "ui.receive", "ui.update", "ui.versionNotSupported",
    "ui.window.doublerewards.button.double", "ui.window.reward.title", "ui.yd", "checkpoint.race.header",
    "ui.window.premium.benefits.noads", "reward.soft.ads", "reward.hard.ads", "reward.rateus", "reward.car",
};

TEST(LocalizationShippedTableTest, HasEveryKeyInEveryLanguage) {
  game::SingletonRegistry::ResetAll();
  testing_support::LogCapture log;
  ASSERT_TRUE(LocalizationController::Update());
  EXPECT_EQ(LocalizationController::KnownLanguages(),
            (std::vector<std::string>{"English", "Russian", "German", "Spanish", "French", "Portuguese", "Arabic"}));
  for (const char* key : kCodeKeys) EXPECT_TRUE(LocalizationController::KeysValues().contains(key)) << key;
  for (const std::string& language : LocalizationController::KnownLanguages()) {
    LocalizationController::Language().SetValue(language);
    // The texts are thrown away; the calls are made for the problems they log, so an empty cell in
    // any language shows up in the check after the loop.
    for (const auto& [key, translations] : LocalizationController::KeysValues()) LocalizationController::Get(key);
  }
  EXPECT_EQ(log.Problems(), std::vector<std::string>{});
  LocalizationController::Language().SetValue("German");
  EXPECT_EQ(LocalizationController::Get("ui.career", 25), "Karriere 25%");
  game::SingletonRegistry::ResetAll();
}

}  // namespace
