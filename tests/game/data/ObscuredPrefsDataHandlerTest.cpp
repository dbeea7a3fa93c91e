/*
 * Checks a preference handler that stores each value as a disguised entry under a prefixed key,
 * guarded by a secret kept in the same store. Reading goes through the handler, while the tests
 * use the raw store to inspect, alter or move entries. An entry that fails its check counts as
 * absent, so callers fall back to their defaults and a warning is logged.
 */
#include "game/data/ObscuredPrefsDataHandler.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "game/data/PersistentBool.hpp"
#include "game/data/PersistentLong.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/engine/storage/TempFolder.hpp"

namespace {

using game::ObscuredPrefsDataHandler;

std::string EntryKey(const std::string& key) { return std::string(ObscuredPrefsDataHandler::kKeyPrefix) + key; }

class ObscuredPrefsDataHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(_store.OpenInMemory()); }
  engine::PreferenceStore _store;
};

TEST_F(ObscuredPrefsDataHandlerTest, EveryTypeRoundTripsAndStaysOutOfThePlainKey) {
  ObscuredPrefsDataHandler handler(_store);
  handler.SetString("name", "Ada:Lovelace|\n");
  handler.SetInt("coins", -123456);
  handler.SetFloat("volume", 0.1f);
  handler.SetFloat("nan", std::nanf(""));
  handler.SetBool("sound", true);

  EXPECT_EQ(handler.GetString("name"), "Ada:Lovelace|\n");
  EXPECT_EQ(handler.GetInt("coins"), -123456);
  EXPECT_EQ(handler.GetFloat("volume"), 0.1f);
  // NaN compares unequal to itself, so it needs its own check.
  EXPECT_TRUE(std::isnan(handler.GetFloat("nan")));
  EXPECT_TRUE(handler.GetBool("sound"));
  EXPECT_TRUE(handler.HasKey("coins"));
  EXPECT_FALSE(handler.HasKey("missing"));
  EXPECT_EQ(handler.GetInt("missing"), 0);
  EXPECT_EQ(handler.GetInt("name"), 0);  // another type reads as absent
  EXPECT_EQ(handler.GetString("coins"), "");

  EXPECT_FALSE(_store.HasKey("coins"));
  const std::string entry = _store.GetString(EntryKey("coins"));
  // The digits of the stored number must not be legible in the raw entry.
  EXPECT_EQ(entry.find("123456"), std::string::npos) << entry;
}

TEST_F(ObscuredPrefsDataHandlerTest, HandEditsAndMovedEntriesReadAsAbsent) {
  ObscuredPrefsDataHandler handler(_store);
  handler.SetInt("coins", 10);
  handler.SetInt("gems", 99999);
  const std::string coins = _store.GetString(EntryKey("coins"));
  std::string edited = coins;
  // Swapping in A or B, whichever is not there already, guarantees that the text really changes.
  edited[2] = edited[2] == 'A' ? 'B' : 'A';

  // The last text is a genuine entry, but made for 'gems'. It must be refused under 'coins', so an
  // entry is tied to its key as well as to its value.
  const std::string tampered[] = {edited, "i:OTk5OTk5:0000", "", "garbage", _store.GetString(EntryKey("gems"))};
  for (const auto& text : tampered) {
    SCOPED_TRACE(text);
    _store.SetString(EntryKey("coins"), text);
    // Created anew for each text, so a warning from an earlier one cannot satisfy the check.
    testing_support::LogCapture log;
    game::PersistentLong value("coins", handler, 7);  // also: a text entry under an int is refused
    EXPECT_FALSE(handler.HasKey("coins"));
    EXPECT_EQ(handler.GetInt("coins"), 0);
    EXPECT_EQ(value.Value(), 7);
    ASSERT_FALSE(log.At(engine::log::Level::Warning).empty());
    EXPECT_EQ(log.At(engine::log::Level::Warning)[0],
              "[ObscuredPrefsDataHandler::Read] The value of 'coins' was changed outside the game; it is ignored");
  }
  _store.SetString(EntryKey("coins"), coins);
  // Putting the original text back makes the value readable again: a refusal is not remembered.
  EXPECT_EQ(handler.GetInt("coins"), 10);
}

TEST(ObscuredPrefsDataHandlerFileTest, TheSecretIsMadeOncePerInstallAndKeptInTheStore) {
  test_storage::TempFolder folder;
  const std::string path = folder.File("profile.db");
  std::string secret;
  {
    // The inner scope closes the first store before the same file is opened again, as a restart of
    // the game would.
    engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    ObscuredPrefsDataHandler handler(store);
    game::PersistentBool music("music", handler, false);
    music.SetValue(true);
    secret = store.GetString(ObscuredPrefsDataHandler::kSecretKey);
    EXPECT_EQ(secret.size(), 64u);
  }
  engine::PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  ObscuredPrefsDataHandler handler(store);
  EXPECT_EQ(store.GetString(ObscuredPrefsDataHandler::kSecretKey), secret);
  // The default is false, so true can only have come from the file.
  EXPECT_TRUE(game::PersistentBool("music", handler, false).Value());

  // Another install's secret does not vouch for these values.
  engine::PreferenceStore other;
  ASSERT_TRUE(other.OpenInMemory());
  ObscuredPrefsDataHandler otherHandler(other);
  EXPECT_NE(other.GetString(ObscuredPrefsDataHandler::kSecretKey), secret);
  // The key is the same in both stores, so the differing secret is what makes the entry unreadable
  // here.
  other.SetString(EntryKey("music"), store.GetString(EntryKey("music")));
  EXPECT_FALSE(otherHandler.HasKey("music"));
}

}  // namespace
