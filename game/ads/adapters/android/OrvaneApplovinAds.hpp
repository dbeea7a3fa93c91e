#pragma once
// The maker's ad bridge on Android: one banner, one rewarded and one
// interstitial object, created together and kept for the run.
#include <memory>

#include "game/ads/adapters/android/BannerAdvertisementForAndroid.hpp"
#include "game/ads/adapters/android/InterstitialAdvertisementForAndroid.hpp"
#include "game/ads/adapters/android/RewardedAdvertisementForAndroid.hpp"

namespace game {

class OrvaneApplovinAds {
 public:
  explicit OrvaneApplovinAds(const std::shared_ptr<engine::platform::PlatformBridge>& bridge);

  std::unique_ptr<IBannerAdvertisement> BannerAd;
  std::unique_ptr<IRewardedAdvertisement> RewardedAd;
  std::unique_ptr<IInterstitialAdvertisement> InterstitialAd;

 private:
  static void SetSettingsForAndroid(const std::shared_ptr<engine::platform::PlatformBridge>& bridge,
                                    std::unique_ptr<IBannerAdvertisement>& bannerAd,
                                    std::unique_ptr<IRewardedAdvertisement>& rewardedAd,
                                    std::unique_ptr<IInterstitialAdvertisement>& interstitialAd);
};

}  // namespace game
