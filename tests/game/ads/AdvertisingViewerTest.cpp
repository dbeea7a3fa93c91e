/*
 * Checks when the ad viewer shows an ad, whom it calls back and in which order. Each test installs
 * a scripted ad network in the viewer singleton; that network and the viewer's opened and closed
 * events write to one shared list of calls, so the list shows how they interleave. The network
 * answers inside the call, so the show tests need no frames. The timer test instead runs frames
 * until an ad opens and compares the recorded times.
 */
#include "game/ads/AdvertisingViewer.hpp"

#include <gtest/gtest.h>

#include "game/ads/InterstitialAdsShowTimer.hpp"
#include "game/data/UserData.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/net/ConfigStorage.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/NetTestScene.hpp"

namespace {

using game::AdsCallPlace;
using game::AdsType;
using game::AdvertisingViewer;

// An ad network that records what it was asked and answers as told.
class ScriptedAdapter : public game::IAdsAdapter {
 public:
  // Tests flip these two flags between shows through the pointer that Install() returns.
  bool ready = true;
  bool watched = true;
  // Not owned: the list belongs to the fixture and has to outlive each use of the adapter.
  std::vector<std::string>* calls;
  explicit ScriptedAdapter(std::vector<std::string>* c) : calls(c) {}
  std::string Name() const override { return "ScriptedAdapter"; }
  bool IsSupportAndReady(AdsType) override { return ready; }
  void Init(std::function<void()> callback) override { callback(); }
  void ShowRewarded(std::function<void()> s, std::function<void()> f) override {
    calls->push_back("rewarded");
    watched ? s() : f();
  }
  void ShowInterstitial(std::function<void()> callback) override {
    calls->push_back("interstitial");
    callback();
  }
  void ShowBanner() override { calls->push_back("banner on"); }
  void HideBanner() override { calls->push_back("banner off"); }
  void LoadBanner(std::function<void()> callback) override { callback(); }
  bool IsLoadedBanner() const override { return false; }
};

class AdvertisingViewerTest : public testing_support::NetTestScene {
 protected:
  // The viewer takes ownership of the adapter, so the returned pointer is valid only while the
  // viewer keeps it. Subscribing comes before Init, so that no event raised from then on is
  // missed.
  ScriptedAdapter* Install() {
    auto adapter = std::make_unique<ScriptedAdapter>(&calls);
    ScriptedAdapter* raw = adapter.get();
    auto& viewer = AdvertisingViewer::Instance();
    opened = viewer.AdsOpened.Subscribe([this] { calls.push_back("opened"); });
    closed = viewer.AdsClosed.Subscribe([this] { calls.push_back("closed"); });
    viewer.Init(std::move(adapter));
    return raw;
  }
  std::vector<std::string> calls;
  engine::Subscription opened, closed;
};

TEST_F(AdvertisingViewerTest, InterstitialDecisions) {
  ScriptedAdapter* adapter = Install();
  auto& viewer = AdvertisingViewer::Instance();
  testing_support::LogCapture log;
  int completed = 0;
  viewer.ShowInterstitial(AdsCallPlace::BeforeGameplay, [&] {
    ++completed;
    calls.push_back("callback");
  });
  // The caller's callback runs before the closed event, so game code in that callback still sees
  // the ad as open.
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "interstitial", "callback", "closed"}));
  EXPECT_TRUE(log.Has("[AdvertisingViewer::ShowInterstitial] Ready adapter: ScriptedAdapter"));

  // Not wanted by the configuration (TimerInRace is off by default).
  calls.clear();
  viewer.ShowInterstitial(AdsCallPlace::TimerInRace, [&] { ++completed; });
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.Has("[AdvertisingViewer::ShowInterstitial] No need show in TimerInRace"));

  adapter->ready = false;
  viewer.ShowInterstitial(AdsCallPlace::RaceWin, [&] { ++completed; });
  EXPECT_TRUE(log.Has("[AdvertisingViewer::ShowInterstitial] Ready adapter not found"));

  game::UserData::Instance().HaveNoAds().SetValue(true);
  // Making the adapter ready again leaves the no-ads flag as the only reason to skip this show.
  adapter->ready = true;
  viewer.ShowInterstitial(AdsCallPlace::RaceWin, [&] { ++completed; });
  EXPECT_TRUE(log.Has("[AdvertisingViewer::ShowInterstitial] User have no ads"));
  EXPECT_TRUE(calls.empty());
  // One shown ad and three skipped ones: the callback runs in each case, so the game flow goes on
  // whether or not an ad appeared.
  EXPECT_EQ(completed, 4);
}

TEST_F(AdvertisingViewerTest, RewardedPaysOnlyForAWatchedAd) {
  ScriptedAdapter* adapter = Install();
  auto& viewer = AdvertisingViewer::Instance();
  int paid = 0, failed = 0;
  // The four shows in turn: watched pays, not watched fails, no ready adapter fails, and a player
  // without ads is paid although the adapter is still not ready. That makes two payments and two
  // failures, and only the first two shows reach the adapter.
  viewer.ShowRewarded([&] { ++paid; }, [&] { ++failed; });
  adapter->watched = false;
  viewer.ShowRewarded([&] { ++paid; }, [&] { ++failed; });
  adapter->ready = false;
  viewer.ShowRewarded([&] { ++paid; }, [&] { ++failed; });
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(failed, 2);
  game::UserData::Instance().HaveNoAds().SetValue(true);
  viewer.ShowRewarded([&] { ++paid; }, [&] { ++failed; });
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "rewarded"), 2);
}

// The timer counts down before its ad, and the ad follows a second after 0.
TEST_F(AdvertisingViewerTest, TheTimerCountsDownBeforeEachAd) {
  auto& config = game::ConfigStorage::Instance();
  config.Load();
  ASSERT_TRUE(RunUntil([&] { return config.Ready(); }));
  const std::string lobby = game::SceneReferences::Instance()->Lobby.SceneName();
  // An empty builder is enough, because the test needs the lobby only as the active scene.
  engine::Runtime::Get().RegisterSceneBuilder(lobby, [](engine::Scene&) {});
  engine::Runtime::Get().LoadScene(lobby);
  Frame();
  std::vector<std::pair<int, double>> ticks;
  auto sub = game::InterstitialAdsShowTimer::Ticked.Subscribe(
      [&](int t) { ticks.emplace_back(t, engine::Time::UnscaledNow()); });
  // Taken just before Install(), since the 90 s wait is measured from there.
  const double startedAt = engine::Time::UnscaledNow();
  Install();
  double shownAt = -1;
  auto shown = AdvertisingViewer::Instance().AdsOpened.Subscribe([&] {
    // Keeps the time of the first ad only; -1 stands for none yet.
    if (shownAt < 0) shownAt = engine::Time::UnscaledNow();
  });
  ASSERT_TRUE(RunUntil([&] { return shownAt >= 0; }, 20, 0.1));
  // Fixture: a first wait of 90 s and an alert of 5 s.
  ASSERT_EQ(ticks.size(), 6u);
  // An alert of 5 s gives six ticks, 5 down to 0, because zero is announced too. The first tick
  // falls at the end of the 90 s wait, so the alert adds to the wait and is not part of it.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ticks[i].first, 5 - i);
  EXPECT_NEAR(ticks[0].second - startedAt, 90, 0.3);
  EXPECT_NEAR(shownAt - ticks.back().second, 1.0, 0.25);
  // The statistic counts whole alerts, not ticks.
  EXPECT_EQ(game::UserStatistics::Instance().TimerAlertCount().Value(), 1);
}

}  // namespace
