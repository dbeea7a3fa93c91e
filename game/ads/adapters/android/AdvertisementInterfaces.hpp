#pragma once
// The three kinds of ad object of the maker's ad library, as the mobile
// adapter sees them.
#include <functional>

namespace game {

class IBannerAdvertisement {
 public:
  virtual ~IBannerAdvertisement() = default;
  virtual void ShowBannerHorizontal() = 0;
  virtual void HideBannerAdvertisement() = 0;
};

class IInterstitialAdvertisement {
 public:
  virtual ~IInterstitialAdvertisement() = default;
  // `successViewingAd` runs once the ad has closed (or at once when none could start).
  virtual void ShowInterstitialAdvertisement(std::function<void()> successViewingAd) = 0;
  virtual bool IsReadyShow() = 0;
};

class IRewardedAdvertisement {
 public:
  virtual ~IRewardedAdvertisement() = default;
  // Exactly one of the two runs for each show.
  virtual void ShowRewardedAdvertisement(std::function<void()> successViewingAd,
                                         std::function<void()> failViewingAd) = 0;
  virtual bool IsReadyShow() = 0;
};

}  // namespace game
