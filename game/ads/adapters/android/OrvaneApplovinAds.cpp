/*
 * Builds the three Android ad objects over one shared bridge and keeps them behind their
 * interfaces. The constructor passes its own members as output parameters, so the static helper
 * fills them in place.
 */
#include "game/ads/adapters/android/OrvaneApplovinAds.hpp"

namespace game {

OrvaneApplovinAds::OrvaneApplovinAds(const std::shared_ptr<engine::platform::PlatformBridge>& bridge) {
  SetSettingsForAndroid(bridge, BannerAd, RewardedAd, InterstitialAd);
}

void OrvaneApplovinAds::SetSettingsForAndroid(const std::shared_ptr<engine::platform::PlatformBridge>& bridge,
                                              std::unique_ptr<IBannerAdvertisement>& bannerAd,
                                              std::unique_ptr<IRewardedAdvertisement>& rewardedAd,
                                              std::unique_ptr<IInterstitialAdvertisement>& interstitialAd) {
  // The constructors ask the bridge for their Java objects straight away, so it must not be null.
  bannerAd = std::make_unique<BannerAdvertisementForAndroid>(bridge);
  rewardedAd = std::make_unique<RewardedAdvertisementForAndroid>(bridge);
  interstitialAd = std::make_unique<InterstitialAdvertisementForAndroid>(bridge);
}

}  // namespace game
