#pragma once
// The maker's banner object on Android: the Java side loads and places it.
#include <memory>

#include "engine/platform/PlatformBridge.hpp"
#include "game/ads/adapters/android/AdvertisementInterfaces.hpp"

namespace game {

class BannerAdvertisementForAndroid : public IBannerAdvertisement {
 public:
  static constexpr const char* PathToBannerAdFromLibraryJava = "com.orvane.applovin.Advertisements.BannerAd";

  explicit BannerAdvertisementForAndroid(std::shared_ptr<engine::platform::PlatformBridge> bridge);
  // Without a Java object either call only creates it.
  void ShowBannerHorizontal() override { CallOrCreate("showBannerHorizontal"); }
  void HideBannerAdvertisement() override { CallOrCreate("hideAd"); }

 private:
  void CallOrCreate(const char* method);
  std::shared_ptr<engine::platform::PlatformBridge> _bridge;
  int _object = 0;
};

}  // namespace game
