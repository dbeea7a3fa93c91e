#include "game/ads/AdvertisingViewer.hpp"

#include "engine/core/Log.hpp"

namespace game {

void AdvertisingViewer::ShowInterstitial(AdsCallPlace callPlace, const std::function<void()>& completeCallback) {
  engine::log::Info("[AdvertisingViewer::ShowInterstitial] No ad network for {0}: not shown",
                    engine::EnumToName(callPlace));
  if (completeCallback) completeCallback();
}

}  // namespace game
