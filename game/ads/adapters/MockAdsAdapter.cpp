/*
 * Hands each ad to the installed presenter and turns its answer into the game's callbacks. Without
 * one, a rewarded ad counts as watched, the callbacks run inside the call and banner calls do
 * nothing.
 */
#include "game/ads/adapters/MockAdsAdapter.hpp"

#include "engine/core/Log.hpp"

namespace game {

void MockAdsAdapter::Init(std::function<void()> callback) {
  if (callback) callback();
}

void MockAdsAdapter::ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback) {
  engine::log::Info("[MockAdsAdapter::ShowRewarded] Rewarded shown");
  // The local copy keeps the presenter alive through the call, even if another is installed
  // meanwhile.
  if (auto presenter = Presenter.Get()) {
    presenter->ShowAd(AdsType::Rewarded, [successCallback, failCallback](bool watched) {
      if (watched) {
        if (successCallback) successCallback();
      } else if (failCallback) {
        failCallback();
      }
    });
    return;
  }
  if (successCallback) successCallback();
}

void MockAdsAdapter::ShowInterstitial(std::function<void()> callback) {
  engine::log::Info("[MockAdsAdapter::ShowInterstitial] Interstitial shown");
  if (auto presenter = Presenter.Get()) {
    // The watched flag is ignored: a skipped interstitial completes like a watched one.
    presenter->ShowAd(AdsType::Interstitial, [callback](bool) {
      if (callback) callback();
    });
    return;
  }
  if (callback) callback();
}

void MockAdsAdapter::ShowBanner() {
  if (auto presenter = Presenter.Get()) presenter->ShowBanner(true);
}

void MockAdsAdapter::HideBanner() {
  if (auto presenter = Presenter.Get()) presenter->ShowBanner(false);
}

void MockAdsAdapter::LoadBanner(std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace game
