#pragma once
// The mobile ad network (stores GooglePlay and IOS), through the maker's
// Android ad library. Game callbacks run at the end of a frame, never inside
// a call of the Java side.
#include <memory>

#include "engine/platform/PlatformBridge.hpp"
#include "game/ads/IAdsAdapter.hpp"

namespace game {

class OrvaneApplovinAds;

class ApplovinAdsAdapter : public IAdsAdapter {
 public:
  explicit ApplovinAdsAdapter(std::shared_ptr<engine::platform::PlatformBridge> bridge);
  ~ApplovinAdsAdapter() override;

  std::string Name() const override { return "ApplovinAdsAdapter"; }
  bool IsSupportAndReady(AdsType adsType) override;
  void Init(std::function<void()> callback) override;
  void ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback) override;
  void ShowInterstitial(std::function<void()> callback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void LoadBanner(std::function<void()> callback) override;
  // The Java banner loads itself.
  bool IsLoadedBanner() const override { return true; }

 private:
  static std::function<void()> AtEndOfFrame(std::function<void()> callback);
  std::shared_ptr<engine::platform::PlatformBridge> _bridge;
  std::unique_ptr<OrvaneApplovinAds> _ads;
};

}  // namespace game
