#pragma once
// The banner: loaded once the ad network is ready, shown in the lobby only.
#include "game/ads/IAdsAdapter.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class AdsBannerDisplayer {
 public:
  static void Init(IAdsAdapter* adsManager);
  static void ShowBanner();
  static void HideBanner();

 private:
  static inline LastingValue<IAdsAdapter*> _adsManager{nullptr};
  static inline LastingValue<bool> _isInit{false};
};

}  // namespace game
