/*
 * Passes ad requests to the library's rewarded, interstitial and banner objects, which are reached
 * through _ads. That exists only after Init; until then nothing is ready, show requests finish at
 * once through their callback and banner calls do nothing.
 */
#include "game/ads/adapters/ApplovinAdsAdapter.hpp"

#include "game/ads/adapters/android/OrvaneApplovinAds.hpp"
#include "game/foundation/EntryPoint.hpp"
#include "game/foundation/RoutineContainer.hpp"
#include "game/foundation/RoutineExtender.hpp"

namespace game {

ApplovinAdsAdapter::ApplovinAdsAdapter(std::shared_ptr<engine::platform::PlatformBridge> bridge)
    : _bridge(std::move(bridge)) {}

// Defined here because deleting _ads needs the complete OrvaneApplovinAds, which the header only
// declares.
ApplovinAdsAdapter::~ApplovinAdsAdapter() = default;

void ApplovinAdsAdapter::Init(std::function<void()> callback) {
  _ads = std::make_unique<OrvaneApplovinAds>(_bridge);
  // Reports the start without waiting for an ad to load; readiness is asked separately for each
  // type.
  if (callback) callback();
}

bool ApplovinAdsAdapter::IsSupportAndReady(AdsType adsType) {
  if (!_ads) return false;
  switch (adsType) {
    case AdsType::Rewarded: return _ads->RewardedAd->IsReadyShow();
    case AdsType::Interstitial: return _ads->InterstitialAd->IsReadyShow();
  }
  return false;
}

std::function<void()> ApplovinAdsAdapter::AtEndOfFrame(std::function<void()> callback) {
  // The wait begins when the library calls the wrapper, so the callback runs at the end of the
  // frame of the answer, not of the request.
  return [callback = std::move(callback)] { RoutineExtender::WaitEndOfFrame(EntryPoint::Ticker(), callback); };
}

void ApplovinAdsAdapter::ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback) {
  // Checked again for callers that did not ask first. This refusal runs directly, with no wait for
  // the end of the frame.
  if (!_ads || !_ads->RewardedAd->IsReadyShow()) {
    if (failCallback) failCallback();
    return;
  }
  _ads->RewardedAd->ShowRewardedAdvertisement(AtEndOfFrame(std::move(successCallback)),
                                              AtEndOfFrame(std::move(failCallback)));
}

void ApplovinAdsAdapter::ShowInterstitial(std::function<void()> callback) {
  if (!_ads || !_ads->InterstitialAd->IsReadyShow()) {
    if (callback) callback();
    return;
  }
  _ads->InterstitialAd->ShowInterstitialAdvertisement(AtEndOfFrame(std::move(callback)));
}

void ApplovinAdsAdapter::ShowBanner() {
  if (_ads) _ads->BannerAd->ShowBannerHorizontal();
}

void ApplovinAdsAdapter::HideBanner() {
  if (_ads) _ads->BannerAd->HideBannerAdvertisement();
}

void ApplovinAdsAdapter::LoadBanner(std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace game
