#pragma once
// The games portal's ads (store Azerion), through the portal's web SDK: one
// SDK object that answers with two events, reward granted and game resumed.
// A rewarded ad that ends without a reward calls nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PlatformBridge.hpp"
#include "game/ads/IAdsAdapter.hpp"

namespace game {

class AzerionAdsAdapter : public IAdsAdapter {
 public:
  // The SDK as the page offers it.
  static constexpr const char* SdkClass = "PortalAdsSdk";
  static constexpr const char* RewardGranted = "onRewardGranted";
  static constexpr const char* GameResumed = "onGameResumed";

  explicit AzerionAdsAdapter(std::shared_ptr<engine::platform::PlatformBridge> bridge);
  ~AzerionAdsAdapter() override;

  std::string Name() const override { return "AzerionAdsAdapter"; }
  bool IsSupportAndReady(AdsType adsType) override;
  void Init(std::function<void()> callback) override;
  void ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback) override;
  void ShowInterstitial(std::function<void()> callback) override;
  void ShowBanner() override {}
  void HideBanner() override {}
  // The portal has no banner: the callback never runs.
  void LoadBanner(std::function<void()>) override {}
  bool IsLoadedBanner() const override { return false; }

  // The one pending game callback of each kind, or none.
  std::function<void()> SuccessRewardedCallback;
  std::function<void()> SuccessInterstitialCallback;

 private:
  class Listener;
  void OnSdkEvent(const std::string& event);
  void RewardCallback();
  void SkippedCallback();
  void Call(const char* method);

  std::shared_ptr<engine::platform::PlatformBridge> _bridge;
  std::shared_ptr<Listener> _listener;
  int _sdk = 0;
  bool _waitsForResume = false;
};

}  // namespace game
