/*
 * Checks the static Settings that server calls draw on, and the conversion of the game's language
 * option into the server's Language. Values are set and read through overloads of one name, and
 * reading an identity value before it is set throws SettingsError. The fixture resets the
 * singletons around each test, so every test begins with nothing set.
 */
#include "game/net/Settings.hpp"

#include <gtest/gtest.h>

#include "game/foundation/SingletonRegistry.hpp"
#include "game/session/startup/StartupSteps.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::dal::Language;
using game::dal::Settings;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { game::SingletonRegistry::ResetAll(); }
  void TearDown() override { game::SingletonRegistry::ResetAll(); }
};

// Turns the exception into its text so that it can be compared. Only SettingsError is caught; an
// exception of another type escapes and fails the test.
template <class Read>
std::string FailureOf(Read read) {
  try {
    read();
  } catch (const game::dal::SettingsError& error) {
    return error.what();
  }
  return "no failure";
}

TEST_F(SettingsTest, ValuesNotSetYetFailWithTheirReason) {
  EXPECT_EQ(FailureOf([] { Settings::MyStore(); }), "No store in DAL (Possible not yet init)");
  EXPECT_EQ(FailureOf([] { Settings::MyLanguage(); }), "No language in DAL (Possible not yet init)");
  EXPECT_EQ(FailureOf([] { Settings::MyGameType(); }), "No game in DAL (Possible not yet init)");
  // The transport switch has a default, false, and so can be read at any time. For the three
  // others the Has functions tell without throwing whether a value is there.
  EXPECT_FALSE(Settings::UseCustomTransport());
  EXPECT_FALSE(Settings::HasStore() || Settings::HasLanguage() || Settings::HasGameType());

  Settings::MyStore(game::Store::Zindora);
  Settings::MyLanguage(Language::Arabic);
  Settings::MyGameType(144);
  Settings::UseCustomTransport(true);
  EXPECT_EQ(Settings::MyStore(), game::Store::Zindora);
  // The number matters as well as the name, because language is sent to the server as a number.
  EXPECT_EQ(static_cast<int>(Settings::MyLanguage()), 12);
  EXPECT_EQ(Settings::MyGameType(), 144);
  EXPECT_TRUE(Settings::UseCustomTransport());
}

TEST_F(SettingsTest, LanguageOptionBecomesTheServersLanguage) {
  const std::vector<std::pair<std::string, Language>> known{
      {"English", Language::English}, {"Russian", Language::Russian},       {"German", Language::German},
      {"Spanish", Language::Spanish}, {"French", Language::French},         {"Portuguese", Language::Portuguese},
      {"Arabic", Language::Arabic},   {"Chinese", Language::Chinese},       {"Thai", Language::Thai},
  };
  testing_support::LogCapture log;
  for (const auto& [text, language] : known) EXPECT_EQ(game::DalInitStep::GetLanguage(text), language) << text;
  EXPECT_TRUE(log.errors.empty());

  // Names must match exactly: lower case is not accepted, nor is "2", although that is Russian's
  // number in requests. Each of these texts falls back to English.
  for (const std::string text : {"", "Ukrainian", "russian", "2"}) {
    // A fresh capture for each text, so the comparison sees exactly one error line and none from
    // the texts before it.
    testing_support::LogCapture failure;
    EXPECT_EQ(game::DalInitStep::GetLanguage(text), Language::English) << text;
    EXPECT_EQ(failure.errors, std::vector<std::string>{"[DalInitStep::GetLanguage] Can't parse '" + text +
                                                       "' language to Language enum"});
  }
}

}  // namespace
