/*
 * Sends banner calls to one Java object through the bridge; a handle of zero or below counts as no
 * object, so creation is retried on the next call.
 */
#include "game/ads/adapters/android/BannerAdvertisementForAndroid.hpp"

namespace game {

BannerAdvertisementForAndroid::BannerAdvertisementForAndroid(std::shared_ptr<engine::platform::PlatformBridge> bridge)
    : _bridge(std::move(bridge)), _object(_bridge->CreateObject(PathToBannerAdFromLibraryJava)) {}

void BannerAdvertisementForAndroid::CallOrCreate(const char* method) {
  if (_object > 0) _bridge->Call(_object, method, {});
  else _object = _bridge->CreateObject(PathToBannerAdFromLibraryJava);
}

}  // namespace game
