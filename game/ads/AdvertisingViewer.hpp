#pragma once
// The game's one door to advertising. The ad adapters are not in the game
// yet: every interstitial completes at once as "not shown", so callers
// already go through the same path they will take once ads play.
#include <functional>

#include "game/ads/AdsCallPlace.hpp"
#include "game/foundation/Singleton.hpp"

namespace game {

class AdvertisingViewer : public Singleton<AdvertisingViewer> {
 public:
  // Calls `completeCallback` (may be empty) exactly once, whether an ad was shown or not.
  void ShowInterstitial(AdsCallPlace callPlace, const std::function<void()>& completeCallback);

 private:
  friend class Singleton<AdvertisingViewer>;
  friend std::default_delete<AdvertisingViewer>;
  AdvertisingViewer() = default;
  ~AdvertisingViewer() = default;
};

}  // namespace game
