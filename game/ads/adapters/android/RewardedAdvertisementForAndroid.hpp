/*
 * Joins the rewarded interface to the shared Java object holder and keeps the success and failure
 * callbacks of the current show as a pair. The holder is a private base, so its handle and
 * listener stay out of callers' reach.
 */
#pragma once
// The maker's rewarded ad object on Android.
#include <functional>
#include <memory>
#include <string>

#include "game/ads/adapters/android/AdvertisementInterfaces.hpp"
#include "game/ads/adapters/android/JavaAdvertisement.hpp"

namespace game {

class RewardedAdvertisementForAndroid : public IRewardedAdvertisement, JavaAdvertisement {
 public:
  static constexpr const char* PathToJniFromLibraryJava = "com.orvane.applovin.interfaceJNI.IRewardJniListener";
  static constexpr const char* PathToRewardedAdFromLibraryJava = "com.orvane.applovin.Advertisements.RewardedAd";

  explicit RewardedAdvertisementForAndroid(std::shared_ptr<engine::platform::PlatformBridge> bridge);

  // Each show replaces the callbacks of the one before.
  void ShowRewardedAdvertisement(std::function<void()> successViewingAd, std::function<void()> failViewingAd) override;
  bool IsReadyShow() override { return IsJavaReady(); }
  // Drops both callbacks without running either, so a late answer from Java has no effect.
  void ClearDelegateAll();

 private:
  void OnListenerCall(const std::string& method) override;
  void RaiseRewarded();
  void RaiseFail();

  std::function<void()> _onRewarded, _onFail;
};

}  // namespace game
