/*
 * Puts each ad request through checks before the network sees it. An interstitial needs the no-ads
 * flag unset, the remote switch for its place on and an ad ready; a rewarded ad skips the switch.
 * A request stopped by a check is answered at once through a callback, without raising either
 * event. One that passes raises AdsOpened, hands over to the adapter and raises AdsClosed when the
 * adapter answers. Init has to come first, because without an adapter no ad counts as ready. Scene
 * loads switch the banner on in the lobby and off elsewhere.
 */
#include "game/ads/AdvertisingViewer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/ads/AdsBannerDisplayer.hpp"
#include "game/ads/InterstitialAdsShowTimer.hpp"
#include "game/ads/adapters/ApplovinAdsAdapter.hpp"
#include "game/ads/adapters/AzerionAdsAdapter.hpp"
#include "game/ads/adapters/MockAdsAdapter.hpp"
#include "game/data/UserData.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/net/ConfigStorage.hpp"

namespace game {
namespace {

// Answers false until the user data is initialized, so ads count as allowed during startup; the
// order of the && keeps the flag from being read before then.
bool HaveNoAds() { return UserData::Instance().IsInitialized() && UserData::Instance().HaveNoAds().Value(); }

}  // namespace

std::unique_ptr<IAdsAdapter> AdvertisingViewer::CreateAdapter() {
  // The mobile and portal networks need their platform's libraries; without
  // them (a desktop) the mock network plays every ad itself.
  const std::shared_ptr<engine::platform::PlatformBridge> bridge = PlatformAds.Get();
  // A bridge alone does not decide it: a store outside the three cases still ends at the mock
  // network.
  if (bridge) {
    switch (GameSettings::Instance()->Store) {
      case Store::GooglePlay:
      case Store::IOS: return std::make_unique<ApplovinAdsAdapter>(bridge);
      case Store::Azerion: return std::make_unique<AzerionAdsAdapter>(bridge);
      default: break;
    }
  }
  return std::make_unique<MockAdsAdapter>();
}

void AdvertisingViewer::Init() { Init(CreateAdapter()); }

void AdvertisingViewer::Init(std::unique_ptr<IAdsAdapter> adapter) {
  _sceneLoaded = engine::Runtime::Get().SceneLoaded.Subscribe([this](engine::Scene& scene) { OnSceneLoaded(scene); });
  // Stored before its Init runs, because an adapter may call back inside Init (the mock does) and
  // the callback reads _adapter.
  _adapter = std::move(adapter);
  _adapter->Init([this] {
    engine::log::Info("[AdvertisingViewer::InitAdapter] Init success: {0}", _adapter->Name());
    AdsBannerDisplayer::Init(_adapter.get());
    InterstitialAdsShowTimer::Start();
  });
  // Comes after the subscription above so that it can drop it again when the flag is already set.
  CheckForNoAds();
}

// Does nothing while ads are allowed. With the flag set it ends the scene subscription, and only
// another Init would subscribe again.
void AdvertisingViewer::CheckForNoAds() {
  if (!HaveNoAds()) return;
  _sceneLoaded.Reset();
  AdsBannerDisplayer::HideBanner();
}

void AdvertisingViewer::OnSceneLoaded(engine::Scene& scene) {
  if (HaveNoAds()) return;
  if (scene.Name() == SceneReferences::Instance()->Lobby.SceneName()) AdsBannerDisplayer::ShowBanner();
  else AdsBannerDisplayer::HideBanner();
}

// Five places have a remote switch; the others always pass. The return after the switch covers a
// value outside the enum.
bool AdvertisingViewer::IsNeedShow(AdsCallPlace callPlace) {
  const AdsOptions& o = ConfigStorage::Instance().Data().AdsOptions;
  switch (callPlace) {
    case AdsCallPlace::BeforeGameplay: return o.BeforeBattle;
    case AdsCallPlace::AfterGameplay: return o.AfterBattle;
    case AdsCallPlace::Settings: return o.Settings;
    case AdsCallPlace::TimerInGame: return o.TimerInGame;
    case AdsCallPlace::TimerInRace: return o.TimerInRace;
    case AdsCallPlace::Undefined:
    case AdsCallPlace::GetDailyReward:
    case AdsCallPlace::RaceWin: return true;
  }
  return true;
}

// Null means either that no adapter is set or that it has no ad of this type ready. The viewer
// keeps ownership, so the pointer lasts only until Init replaces the adapter.
IAdsAdapter* AdvertisingViewer::TryGetReadyAdapter(AdsType adsType) {
  return _adapter && _adapter->IsSupportAndReady(adsType) ? _adapter.get() : nullptr;
}

void AdvertisingViewer::ShowInterstitial(AdsCallPlace callPlace, const std::function<void()>& completeCallback) {
  if (HaveNoAds()) {
    engine::log::Info("[AdvertisingViewer::ShowInterstitial] User have no ads");
    if (completeCallback) completeCallback();
    return;
  }
  if (!IsNeedShow(callPlace)) {
    engine::log::Info("[AdvertisingViewer::ShowInterstitial] No need show in {0}", engine::EnumToName(callPlace));
    if (completeCallback) completeCallback();
    return;
  }
  IAdsAdapter* adapter = TryGetReadyAdapter(AdsType::Interstitial);
  if (!adapter) {
    engine::log::Info("[AdvertisingViewer::ShowInterstitial] Ready adapter not found");
    if (completeCallback) completeCallback();
    return;
  }
  engine::log::Info("[AdvertisingViewer::ShowInterstitial] Ready adapter: {0}", adapter->Name());
  // Raised before the adapter is called, because the mock without a presenter answers inside the
  // call and AdsClosed would otherwise come first.
  AdsOpened.Raise();
  adapter->ShowInterstitial([this, completeCallback] {
    // The caller's callback runs first, so listeners of AdsClosed find whatever state it left
    // behind.
    if (completeCallback) completeCallback();
    AdsClosed.Raise();
  });
}

void AdvertisingViewer::ShowRewarded(const std::function<void()>& successCallback,
                                     const std::function<void()>& failCallback) {
  if (HaveNoAds()) {
    engine::log::Info("[AdvertisingViewer::ShowRewarded] User have no ads");
    if (successCallback) successCallback();
    return;
  }
  IAdsAdapter* adapter = TryGetReadyAdapter(AdsType::Rewarded);
  if (!adapter) {
    engine::log::Info("[AdvertisingViewer::ShowRewarded] Ready adapter not found");
    if (failCallback) failCallback();
    return;
  }
  engine::log::Info("[AdvertisingViewer::ShowRewarded] Ready adapter: {0}", adapter->Name());
  AdsOpened.Raise();
  adapter->ShowRewarded(
      [this, successCallback] {
        if (successCallback) successCallback();
        AdsClosed.Raise();
      },
      [this, failCallback] {
        if (failCallback) failCallback();
        AdsClosed.Raise();
      });
}

}  // namespace game
