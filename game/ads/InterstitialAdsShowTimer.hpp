#pragma once

namespace game {

// The in-game interstitial timer. Nothing counts down until the ad service
// plays ads; Restart is the place gameplay entry tells it to start over.
class InterstitialAdsShowTimer {
 public:
  static void Restart() {}
};

}  // namespace game
