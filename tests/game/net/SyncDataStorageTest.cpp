/*
 * Follows the start of the game from the configuration through the Enter call to the news, the
 * list of other games and their icons, against the fixture's server. StartSync only sets things
 * going; tests then run frames until the part they need is ready. The cross promotion and the main
 * promotion are reached through the same SyncDataStorage and decide which entry is shown and when
 * a reward is due. Restart imitates a second launch, which shows what was kept from the first.
 */
#include "game/net/SyncDataStorage.hpp"

#include <gtest/gtest.h>

#include "game/net/ConfigStorage.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "game/foundation/EntryPoint.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/RoutineContainer.hpp"
#include "game/net/TextureHelper.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/NetTestScene.hpp"

namespace {

using game::SyncDataStorage;

class SyncDataStorageTest : public testing_support::NetTestScene {
 protected:
  // The configuration is asked for first, as it is needed for the synchronisation. The callback
  // given to Load is the one called when the start is cancelled, so an ordinary start passes an
  // empty one. Nothing has arrived yet when this returns.
  SyncDataStorage& StartSync() {
    game::ConfigStorage::Instance().Load();
    auto& sync = SyncDataStorage::Instance();
    sync.Init(handler);
    sync.Load([] {});
    return sync;
  }
  // A later start of the game on the same profile.
  void Restart() {
    // The reset drops everything held in memory, including what the fixture had set up, so client
    // options, server address, catalogues and identity are all given again. References to the
    // singletons from before must not be used afterwards.
    game::SingletonRegistry::ResetAll();
    engine::Runtime::Reset();
    engine::net::WebClient::Get().Configure(dev.ClientOptions());
    std::string error;
    game::ServerEndpoints::SetOverride(dev.server.BaseUrl(), error);
    game::GameCatalogs::Instance().Init();
    game::dal::Settings::MyStore(game::Store::GooglePlay);
    game::dal::Settings::MyGameType(144);
    game::dal::Settings::MyLanguage(game::dal::Language::English);
  }
};

TEST_F(SyncDataStorageTest, VersionsCompareAsNumbers) {
  // As text "1.2.0" would sort after "1.10.0"; compared part by part as numbers, 2 is less than
  // 10.
  EXPECT_TRUE(SyncDataStorage::IsOlderVersion("1.2.0", "1.10.0"));
  EXPECT_FALSE(SyncDataStorage::IsOlderVersion("1.10.0", "1.2.0"));
  // A missing part counts as zero, so "1.2" and "1.2.0" are equal and neither is older.
  EXPECT_FALSE(SyncDataStorage::IsOlderVersion("1.2", "1.2.0"));
  EXPECT_TRUE(SyncDataStorage::IsOlderVersion("0.1.0", "999.999.999"));
  EXPECT_FALSE(SyncDataStorage::IsOlderVersion("0.1.0", "0.1.0"));
}

TEST_F(SyncDataStorageTest, FetchesNewsAndGamesAndKeepsThemForAStartWithoutServer) {
  auto& sync = StartSync();
  ASSERT_TRUE(RunUntil([&] { return sync.IsLoaded() && sync.OurGames().Ready(); }));
  EXPECT_EQ(dev.server.CountOf("/api/Game/Enter"), 1u);
  EXPECT_EQ(game::dal::Settings::NewsKit(), 7001);
  ASSERT_EQ(sync.OurGames().Infos().size(), 4u);
  EXPECT_EQ(sync.OurGames().Infos()[0].Name, "Harbor Drift");
  EXPECT_EQ(sync.OurGames().Icons().size(), 4u);
  // Icons are looked up by the game's number, not by its position in the list.
  EXPECT_EQ(sync.OurGames().Icons().at(201).Width(), 128);
  ASSERT_TRUE(sync.CrossPromo().Ready());
  // Priorities 3, 1, 2: the entry of priority 1 comes first and pays.
  EXPECT_EQ(sync.CrossPromo().CurrentPromo()->Id, 12);
  EXPECT_TRUE(sync.CrossPromo().IsReward());
  EXPECT_EQ(sync.CrossPromo().PromoTexture().Width(), 512);

  // Next start: the server is gone; after 3 s the last news and games show.
  dev.server.Stop();
  Restart();
  testing_support::LogCapture log;
  auto& again = StartSync();
  ASSERT_TRUE(RunUntil([&] { return again.CrossPromo().Ready() && again.OurGames().Ready(); }, 20, 0.1));
  // Shows that the data below came through the timeout path and not from a reply.
  EXPECT_TRUE(log.Has("[SyncDataStorage::Timeout]"));
  EXPECT_EQ(again.CrossPromo().CurrentPromo()->Id, 12);
  EXPECT_EQ(again.OurGames().Infos().size(), 4u);
  EXPECT_EQ(again.OurGames().Icons().size(), 4u);
}

TEST_F(SyncDataStorageTest, FollowingAPayingEntryPaysOnceAndMovesOn) {
  auto& sync = StartSync();
  ASSERT_TRUE(RunUntil([&] { return sync.CrossPromo().Ready(); }));
  std::vector<std::string> opened;
  // Records the addresses instead of opening a browser. The launcher refers to a local vector, so
  // it has to be taken out again before the test ends.
  engine::platform::UrlOpener::SetLauncher([&](const std::string& url) { opened.push_back(url); });
  std::vector<std::int32_t> paid;
  auto pay = [&](const game::dal::RewardInfo& r) { paid.push_back(r.Value); };
  sync.CrossPromo().OpenLink(pay, "streetline");
  // The reward is paid within the call itself, while the move to the next entry takes some frames;
  // hence the waits before each following step.
  EXPECT_EQ(paid, (std::vector<std::int32_t>{10}));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], dev.server.BaseUrl() + "news/new-district?from=streetline");
  // The next paying entry is priority 2 (news 13).
  ASSERT_TRUE(RunUntil([&] { return sync.CrossPromo().CurrentPromo()->Id == 13; }));
  EXPECT_TRUE(sync.CrossPromo().IsReward());
  sync.CrossPromo().OpenLink(pay, "streetline");
  ASSERT_TRUE(RunUntil([&] { return sync.CrossPromo().CurrentPromo()->Id == 11; }));
  sync.CrossPromo().OpenLink(pay, "streetline");
  // All followed: priority 1 again, paying nothing.
  ASSERT_TRUE(RunUntil([&] { return sync.CrossPromo().CurrentPromo()->Id == 12; }));
  EXPECT_FALSE(sync.CrossPromo().IsReward());
  sync.CrossPromo().OpenLink(pay, "streetline");
  // News 12, 13 and 11 paid 10, 300 and 500. The fourth visit opens its link, making four
  // addresses, but adds no payment.
  EXPECT_EQ(paid, (std::vector<std::int32_t>{10, 300, 500}));
  EXPECT_EQ(opened.size(), 4u);
  engine::platform::UrlOpener::SetLauncher({});
}

TEST_F(SyncDataStorageTest, AGameThatDidNotChangeIsNotFetchedAgain) {
  auto& sync = StartSync();
  ASSERT_TRUE(RunUntil([&] { return sync.OurGames().Ready(); }));
  // A copy taken before the second Init, to compare with the icon held afterwards.
  const auto firstIcon = sync.OurGames().Icons().at(203);
  dev.server.ClearRequests();
  // Both dates equal the ones already known, so neither the details nor the pictures are asked for
  // again. The new list names only two games, and the other two drop out.
  auto routine = sync.OurGames().Init({{201, game::DateTime(2026, 11, 2, 9, 0, 0)}, {203, game::DateTime(2026, 12, 1, 8, 15, 0)}});
  game::EntryPoint::Ticker().StartRoutine(std::move(routine));
  Frames(0.5);
  EXPECT_EQ(dev.server.CountOf("/api/Game/Get/Info"), 0u);
  EXPECT_EQ(dev.server.CountOf("/pictures/game-pixel-garden.png"), 0u);
  ASSERT_EQ(sync.OurGames().Infos().size(), 2u);
  EXPECT_EQ(sync.OurGames().Icons().at(203), firstIcon);
}

TEST_F(SyncDataStorageTest, TheMainPromotionPaysOncePerInterval) {
  auto& sync = StartSync();
  ASSERT_TRUE(RunUntil([&] { return sync.IsLoaded(); }));
  auto& promo = sync.MainPromo();
  game::DateTime now(2026, 12, 25, 9, 0, 0);
  promo.SetClock([&] { return now; });
  EXPECT_EQ(promo.RewardIntervalHours(), 18);
  // Ready before any reward has been given; the interval counts only from MarkRewarded.
  EXPECT_TRUE(promo.IsRewardReady());
  promo.MarkRewarded();
  // 17 hours and 59 minutes is still too early. The added minute makes exactly 18 hours, and the
  // limit itself already counts as ready.
  now = now.AddMilliseconds(17 * 3600000LL + 59 * 60000LL);
  EXPECT_FALSE(promo.IsRewardReady());
  now = now.AddMilliseconds(60000);
  EXPECT_TRUE(promo.IsRewardReady());
}

TEST_F(SyncDataStorageTest, AnOldVersionStopsTheStart) {
  // Must be set before Load, where the version is checked. StartSync is not used because this test
  // needs its own cancel callback.
  game::GameSettings::Instance()->MakeItBannedVersion = true;
  bool cancelled = false, messageShown = false;
  SyncDataStorage::SetUpdateMessage([&] { messageShown = true; });
  game::ConfigStorage::Instance().Load();
  auto& sync = SyncDataStorage::Instance();
  sync.Init(handler);
  sync.Load([&] { cancelled = true; });
  // A refused version also ends in IsLoaded, so that flag alone does not mean the start may go on;
  // NotSupportedVersion has to be asked too.
  ASSERT_TRUE(RunUntil([&] { return sync.IsLoaded(); }));
  EXPECT_TRUE(sync.NotSupportedVersion());
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(messageShown);
  // The start stops before the Enter call, so the server never hears from a banned version.
  EXPECT_EQ(dev.server.CountOf("/api/Game/Enter"), 0u);
}

}  // namespace
