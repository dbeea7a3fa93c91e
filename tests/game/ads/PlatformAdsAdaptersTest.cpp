// The mobile and portal ad adapters against a recording stand-in of their
// platform bridge: the tests play the Java side and the portal's SDK.
#include <gtest/gtest.h>

#include "engine/platform/BridgeRecorder.hpp"
#include "game/ads/AdvertisingViewer.hpp"
#include "game/ads/adapters/ApplovinAdsAdapter.hpp"
#include "game/ads/adapters/AzerionAdsAdapter.hpp"
#include "game/ads/adapters/ZindoAdsAdapter.hpp"
#include "game/ads/adapters/ZindoWebSdk.hpp"
#include "game/ads/adapters/android/InterstitialAdvertisementForAndroid.hpp"
#include "game/ads/adapters/android/RewardedAdvertisementForAndroid.hpp"
#include "game/foundation/GameSettings.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

using engine::platform::BridgeRecorder;
using game::AdsType;

// The recorder is scripted and queried by these names, so they must match what the adapters pass
// to the bridge, character for character.
constexpr const char* kRewarded = "com.orvane.applovin.Advertisements.RewardedAd";
constexpr const char* kInterstitial = "com.orvane.applovin.Advertisements.InterstitialAd";
constexpr const char* kBanner = "com.orvane.applovin.Advertisements.BannerAd";

class PlatformAdsAdaptersTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
  }
  // Shared with the adapter under test, so a test can script answers and read back the calls on
  // the same object.
  std::shared_ptr<BridgeRecorder> bridge = std::make_shared<BridgeRecorder>();
  std::vector<std::string> outcomes;
  // The text is captured by value because the callback may run frames later. The callback also
  // holds the fixture, so it must not run after the test has ended.
  std::function<void()> Note(std::string what) {
    return [this, what] { outcomes.push_back(what); };
  }
};

TEST_F(PlatformAdsAdaptersTest, MobileRewardedPaysAtTheEndOfTheFrameOfTheJavaAnswer) {
  game::ApplovinAdsAdapter adapter(bridge);
  adapter.Init(Note("init"));
  EXPECT_EQ(outcomes, std::vector<std::string>{"init"});
  // The three Java objects, created with no arguments.
  EXPECT_EQ(bridge->CountOf("<new>"), 3u);
  EXPECT_EQ(bridge->ClassOf(1), kBanner);

  // Until the test scripts an answer for isReady, the ad counts as not ready.
  EXPECT_FALSE(adapter.IsSupportAndReady(AdsType::Rewarded));
  bridge->Answer(kRewarded, "isReady", true);
  ASSERT_TRUE(adapter.IsSupportAndReady(AdsType::Rewarded));
  adapter.ShowRewarded(Note("paid"), Note("failed"));
  ASSERT_EQ(bridge->CountOf("showAd"), 1u);
  const auto listener = bridge->LastListener();
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->InterfaceName(), "com.orvane.applovin.interfaceJNI.IRewardJniListener");
  EXPECT_EQ(bridge->Calls().back().args.size(), 1u);

  // The Java answer is only queued here, and Frame() delivers it. The size stays 1, the "init"
  // entry, until then, so game code never runs inside the listener call.
  listener->Invoke("onRewarded");
  EXPECT_EQ(outcomes.size(), 1u) << "the game's callback ran inside the Java call";
  Frame();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"init", "paid"}));
  // A second answer for the same show pays nothing more.
  listener->Invoke("onRewarded");
  listener->Invoke("onFailedShow");
  Frame();
  EXPECT_EQ(outcomes.size(), 2u);
}

// Only one pair of callbacks is kept for rewarded ads. The second show overwrites the first pair,
// so the first request hears nothing, neither payment nor failure.
TEST_F(PlatformAdsAdaptersTest, MobileSecondShowReplacesTheFirstsCallbacks) {
  game::ApplovinAdsAdapter adapter(bridge);
  adapter.Init({});
  bridge->Answer(kRewarded, "isReady", true);
  adapter.ShowRewarded(Note("first paid"), Note("first failed"));
  adapter.ShowRewarded(Note("second paid"), Note("second failed"));
  bridge->LastListener()->Invoke("onFailedShow");
  Frame();
  EXPECT_EQ(outcomes, std::vector<std::string>{"second failed"});
}

// isReady is never scripted, so both shows end without touching Java. Rewarded reports failure
// while interstitial reports completion, and both do so inside the call, with no Frame() needed.
TEST_F(PlatformAdsAdaptersTest, MobileWithoutAReadyAdAnswersAtOnce) {
  game::ApplovinAdsAdapter adapter(bridge);
  adapter.Init({});
  adapter.ShowRewarded(Note("paid"), Note("failed"));
  adapter.ShowInterstitial(Note("closed"));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "closed"}));
  EXPECT_EQ(bridge->CountOf("showAd"), 0u);
}

TEST_F(PlatformAdsAdaptersTest, MobileInterstitialCompletesOnceClosedAndBannerCallsTheJavaBanner) {
  game::ApplovinAdsAdapter adapter(bridge);
  adapter.Init({});
  bridge->Answer(kInterstitial, "isReady", true);
  ASSERT_TRUE(adapter.IsSupportAndReady(AdsType::Interstitial));
  adapter.ShowInterstitial(Note("closed"));
  const auto listener = bridge->LastListener();
  EXPECT_EQ(listener->InterfaceName(), "com.orvane.applovin.interfaceJNI.IInterstitialJniListener");
  Frame();
  // Showing the ad completes nothing by itself: a frame passes and the callback still waits for
  // the Java answer.
  EXPECT_TRUE(outcomes.empty());
  listener->Invoke("onSuccessfulShow");
  Frame();
  EXPECT_EQ(outcomes, std::vector<std::string>{"closed"});

  adapter.ShowBanner();
  adapter.HideBanner();
  EXPECT_EQ(bridge->CountOf("showBannerHorizontal"), 1u);
  EXPECT_EQ(bridge->CountOf("hideAd"), 1u);
  EXPECT_TRUE(adapter.IsLoadedBanner());
  // The banner counts as loaded without any Java answer, and the load callback runs inside the
  // call.
  adapter.LoadBanner(Note("banner"));
  EXPECT_EQ(outcomes.back(), "banner");
}

// A Java class that could not be created: a show makes it again and reports
// the ad at once, failed or completed, so the game's flow never waits.
TEST_F(PlatformAdsAdaptersTest, MobileMissingJavaObjectIsMadeAgainAndTheShowEndsAtOnce) {
  // The refusals have to be in place before the adapter tries to create its Java objects.
  bridge->Refuse(kRewarded);
  bridge->Refuse(kInterstitial);
  game::ApplovinAdsAdapter adapter(bridge);
  testing_support::LogCapture log;
  adapter.Init({});
  EXPECT_TRUE(log.Has("Can't create com.orvane.applovin.Advertisements.RewardedAd"));
  // Used directly and without an Init, these two meet the same refusal when they show, so no
  // showAd call is made.
  game::RewardedAdvertisementForAndroid rewarded(bridge);
  rewarded.ShowRewardedAdvertisement(Note("paid"), Note("failed"));
  game::InterstitialAdvertisementForAndroid interstitial(bridge);
  interstitial.ShowInterstitialAdvertisement(Note("closed"));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "closed"}));
  EXPECT_EQ(bridge->CountOf("showAd"), 0u);
}

TEST_F(PlatformAdsAdaptersTest, PortalAdsComeFromItsSdkEvents) {
  game::AzerionAdsAdapter adapter(bridge);
  adapter.Init(Note("init"));
  EXPECT_EQ(bridge->CountOf("init"), 1u);
  EXPECT_EQ(bridge->CountOf("preloadRewarded"), 1u);
  // The one listener registered during Init receives all the SDK events below. Unlike the mobile
  // answers, they run the game's callback inside Invoke, so this test calls no Frame().
  const auto sdk = bridge->LastListener();
  ASSERT_TRUE(sdk);

  // Ready even with nothing loaded, and a preload starts.
  EXPECT_TRUE(adapter.IsSupportAndReady(AdsType::Rewarded));
  // The count goes from 1, made by Init, to 2, because asking for readiness with nothing loaded
  // starts another preload. Once an ad is loaded, asking again leaves it at 2.
  EXPECT_EQ(bridge->CountOf("preloadRewarded"), 2u);
  bridge->Answer(game::AzerionAdsAdapter::SdkClass, "isRewardedLoaded", true);
  EXPECT_TRUE(adapter.IsSupportAndReady(AdsType::Rewarded));
  EXPECT_EQ(bridge->CountOf("preloadRewarded"), 2u);

  // A newer rewarded request replaces the pending one; the failure path never runs.
  adapter.ShowRewarded(Note("first paid"), Note("failed"));
  adapter.ShowRewarded(Note("second paid"), Note("failed"));
  // The first grant pays the pending request and clears it, so the second finds nothing to pay.
  sdk->Invoke(game::AzerionAdsAdapter::RewardGranted);
  sdk->Invoke(game::AzerionAdsAdapter::RewardGranted);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"init", "second paid"}));

  // The game-resumed event counts only after an interstitial request.
  sdk->Invoke(game::AzerionAdsAdapter::GameResumed);
  adapter.ShowInterstitial(Note("resumed"));
  EXPECT_EQ(bridge->CountOf("showInterstitial"), 1u);
  // Of the three resumed events, the one before the request is ignored, this one completes it, and
  // the next finds no request left.
  sdk->Invoke(game::AzerionAdsAdapter::GameResumed);
  sdk->Invoke(game::AzerionAdsAdapter::GameResumed);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"init", "second paid", "resumed"}));

  adapter.LoadBanner(Note("banner"));
  EXPECT_FALSE(adapter.IsLoadedBanner());
  // The last entry is still "resumed": this adapter does not run the banner callback.
  EXPECT_EQ(outcomes.back(), "resumed");
}

// The page answers through static functions that carry no request id, so an answer goes to
// whichever request is pending. The first answer uses that request up.
TEST_F(PlatformAdsAdaptersTest, PageAnswersReachOnlyTheRequestThatWaits) {
  game::ZindoAdsAdapter adapter;
  testing_support::LogCapture log;
  adapter.ShowRewarded(Note("paid"), Note("failed"));
  game::ZindoWebSdk::ShowReward_Callback(3);  // canceled
  game::ZindoWebSdk::ShowReward_Callback(1);  // no request waits any more
  EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});

  adapter.ShowRewarded(Note("paid"), Note("failed"));
  // An undefined result is logged and runs neither callback, and the valid answer after it adds
  // nothing either.
  game::ZindoWebSdk::ShowReward_Callback(9);
  EXPECT_TRUE(log.Has("[ZindoWebSdk::ShowReward_Callback] Result 9 is not defined"));
  game::ZindoWebSdk::ShowReward_Callback(1);
  EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});

  adapter.ShowInterstitial(Note("closed"));
  game::ZindoWebSdk::ShowInter_Callback(4);  // any state closes it
  EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "closed"}));

  game::ZindoWebSdk::IsMobileDevice_Callback(1);
  EXPECT_TRUE(game::ZindoWebSdk::IsMobileDevice.Get());
  // Not a plain truth value: 1 gives true, but 2 gives false although it is not zero.
  game::ZindoWebSdk::IsMobileDevice_Callback(2);
  EXPECT_FALSE(game::ZindoWebSdk::IsMobileDevice.Get());
}

TEST_F(PlatformAdsAdaptersTest, TheStorePicksTheAdapterWhenThePlatformHasItsLibraries) {
  // The bridge flag tells whether the platform has its ad libraries. Google Play appears with and
  // without them to show that the store alone does not decide, and Amazon falls back to the mock
  // even with them.
  struct Case {
    game::Store store;
    bool bridge;
    const char* adapter;
  };
  const Case cases[] = {
      {game::Store::GooglePlay, true, "ApplovinAdsAdapter"}, {game::Store::IOS, true, "ApplovinAdsAdapter"},
      {game::Store::Azerion, true, "AzerionAdsAdapter"},     {game::Store::Amazon, true, "MockAdsAdapter"},
      {game::Store::GooglePlay, false, "MockAdsAdapter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter);
    // Each case needs a fresh viewer, and the reset must come before the store and bridge are set.
    // The last case sets no bridge, so it relies on the reset to drop the recorder of the case
    // before it.
    game::SingletonRegistry::ResetAll();
    game::GameSettings::Instance()->Store = c.store;
    if (c.bridge) game::AdvertisingViewer::PlatformAds = std::make_shared<BridgeRecorder>();
    // A new capture for each case keeps an earlier case's success message from satisfying this
    // one.
    testing_support::LogCapture log;
    game::AdvertisingViewer::Instance().Init();
    EXPECT_EQ(game::AdvertisingViewer::Instance().Adapter()->Name(), c.adapter);
    EXPECT_TRUE(log.Has(std::string("[AdvertisingViewer::InitAdapter] Init success: ") + c.adapter));
  }
}

}  // namespace
