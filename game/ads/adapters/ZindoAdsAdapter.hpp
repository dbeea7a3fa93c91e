#pragma once
// Ads through the portal page's SDK object: each request waits for the page's
// one answer. An answer outside the states the page may give calls nothing.
#include "game/ads/IAdsAdapter.hpp"

namespace game {

class ZindoAdsAdapter : public IAdsAdapter {
 public:
  std::string Name() const override { return "ZindoAdsAdapter"; }
  bool IsSupportAndReady(AdsType) override { return true; }
  void Init(std::function<void()> callback) override {
    if (callback) callback();
  }
  void ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback) override;
  void ShowInterstitial(std::function<void()> callback) override;
  void ShowBanner() override {}
  void HideBanner() override {}
  // The page has no banner: the callback never runs.
  void LoadBanner(std::function<void()>) override {}
  bool IsLoadedBanner() const override { return false; }
};

}  // namespace game
