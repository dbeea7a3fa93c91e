/*
 * Covers the remote configuration from JSON text to a fetched file. Parse is called directly on
 * strings, while Load on the singleton is driven frame by frame against the fixture's server until
 * Ready. The defaults are in force until a good file has arrived, and failed fetches are repeated.
 * Tests choose the server's fault or the store before Load and may change the fault while the
 * tries go on.
 */
#include "game/net/ConfigStorage.hpp"

#include <gtest/gtest.h>

#include "game/foundation/GameSettings.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/NetTestScene.hpp"

namespace {

using game::ConfigStorage;
using game::ConfigWebData;

class ConfigStorageTest : public testing_support::NetTestScene {};

TEST_F(ConfigStorageTest, AFileWithOneMemberChangesOnlyThatMember) {
  // Parse writes over the record it is given, so the caller fills in the defaults first; members
  // the file does not name, nested ones included, keep those values.
  ConfigWebData data = ConfigWebData::Defaults();
  std::string error;
  ASSERT_TRUE(ConfigStorage::Parse(R"({"AspHost2": "https://other.example:9000/"})", data, error)) << error;
  const ConfigWebData defaults = ConfigWebData::Defaults();
  EXPECT_EQ(data.AspHost2, "https://other.example:9000/");
  EXPECT_EQ(data.AspHost1, defaults.AspHost1);
  EXPECT_EQ(data.MinVersion, "1.0.0");
  EXPECT_EQ(data.AdsOptions.TimerInGameDelay, 120);
  EXPECT_FALSE(data.AdsOptions.TimerInRace);
}

TEST_F(ConfigStorageTest, BadFilesAreRefusedWithTheirReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // The last text is well-formed JSON with 100 arrays inside each other, so only the limit on
  // depth can refuse it.
  const Case cases[] = {
      {R"({"AdsOptions": {"TimerInGameDelay": "soon"}})", "TimerInGameDelay"},
      {R"({"AdsOptions": {"TimerAlertSeconds": -5}})", "negative"},
      {R"({"AspHost1": "file:///etc/passwd"})", "https"},
      {R"({"MinVersion": )", "unexpected end of input"},
      {R"([1, 2])", "not a JSON object"},
      {"{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ConfigWebData data = ConfigWebData::Defaults();
    std::string error;
    EXPECT_FALSE(ConfigStorage::Parse(c.text, data, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Still the default. For the case with -5 this shows that a refused value does not reach the
    // record.
    EXPECT_EQ(data.AdsOptions.TimerAlertSeconds, 5);
  }
}

TEST_F(ConfigStorageTest, LoadsTheFileOfTheBuildsStore) {
  auto& config = ConfigStorage::Instance();
  config.Load();
  ASSERT_TRUE(RunUntil([&] { return config.Ready(); }));
  // The store's name is part of the file name, so each store can have a configuration of its own.
  EXPECT_EQ(dev.server.CountOf("/Config_Pellax_GooglePlay.json"), 1u);
  EXPECT_EQ(config.GetAspHost(), dev.server.BaseUrl());
  EXPECT_EQ(config.Data().AdsOptions.TimerInGameCity, 150);
  EXPECT_EQ(config.GetShopLink(), dev.server.BaseUrl() + "store/streetline");
}

TEST_F(ConfigStorageTest, AMalformedFileIsFetchedAgainAndTheDefaultsStayMeanwhile) {
  dev.server.SetFault(devserver::Fault::MalformedJson);
  testing_support::LogCapture log;
  auto& config = ConfigStorage::Instance();
  config.Load();
  // A second request proves that the first reply was taken as a failure and the fetch repeated.
  ASSERT_TRUE(RunUntil([&] { return dev.server.CountOf("/Config_Pellax_GooglePlay.json") >= 2; }, 20, 0.25));
  EXPECT_FALSE(config.Ready());
  // The default is 120 and the server's file says 150, so this one number tells which of the two
  // is in force.
  EXPECT_EQ(config.Data().AdsOptions.TimerInGameCity, 120);
  EXPECT_TRUE(log.Has("[ConfigLoadController::Loading] Exception: "));
  dev.server.SetFault(devserver::Fault::None);
  ASSERT_TRUE(RunUntil([&] { return config.Ready(); }, 20, 0.25));
  EXPECT_EQ(config.Data().AdsOptions.TimerInGameCity, 150);
}

// Offline, every try fails alike: one error line for the series, the tries
// themselves at the debug level, and a new line only when the error changes.
TEST_F(ConfigStorageTest, ASeriesOfLikeFailuresIsLoggedOnce) {
  dev.server.SetFault(devserver::Fault::Error500);
  testing_support::LogCapture log;
  auto& config = ConfigStorage::Instance();
  config.Load();
  ASSERT_TRUE(RunUntil([&] { return dev.server.CountOf("/Config_Pellax_GooglePlay.json") >= 4; }, 20, 0.25));
  // At least four requests have failed by now, yet the whole log holds a single error line; the
  // next check shows it is the one about loading.
  EXPECT_EQ(log.At(engine::log::Level::Error).size(), 1u);
  EXPECT_EQ(log.Count("[ConfigStorage::Loading] Error: "), 1u);
  EXPECT_EQ(log.Count("[GET] Fail to async connect"), 0u);

  dev.server.SetFault(devserver::Fault::MalformedJson);
  // The request count runs on from the first series, so 7 leaves room for several malformed
  // replies, which again must give one line between them.
  ASSERT_TRUE(RunUntil([&] { return dev.server.CountOf("/Config_Pellax_GooglePlay.json") >= 7; }, 20, 0.25));
  EXPECT_EQ(log.Count("[ConfigLoadController::Loading] Exception: "), 1u);
  // One line for the series of server errors and one for the series of unreadable files.
  EXPECT_EQ(log.At(engine::log::Level::Error).size(), 2u);
  EXPECT_FALSE(config.Ready());

  dev.server.SetFault(devserver::Fault::None);
  ASSERT_TRUE(RunUntil([&] { return config.Ready(); }, 20, 0.25));
  EXPECT_TRUE(log.Has("[ConfigStorage::Loading] Configuration loaded from"));
}

TEST_F(ConfigStorageTest, AnOfflineStoreNeverAsks) {
  game::GameSettings::Instance()->Store = game::Store::Zindora;
  auto& config = ConfigStorage::Instance();
  config.Load();
  // Ready at once, before any frame has run, because there is nothing to wait for.
  EXPECT_TRUE(config.Ready());
  // Half a second of frames gives a delayed request time to show up before the server's list is
  // checked.
  Frames(0.5);
  EXPECT_TRUE(dev.server.Requests().empty());
  EXPECT_EQ(config.GetShopLink(), "");
}

}  // namespace
