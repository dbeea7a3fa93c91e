#pragma once
// How often interstitials come around gameplay and races: divisors for the
// every-N-th rule, and the number of launches after which every gameplay
// entry asks for one.
#include <cstdint>

#include "game/foundation/SingletonAsset.hpp"

namespace game {

class AdsInterstitialSettings : public SingletonAsset<AdsInterstitialSettings> {
 public:
  static constexpr AssetAttribute Asset{"Settings", "AdsInterstitialSettings", "json"};

  std::int32_t ShowAdsGameplayEnter = 2;
  std::int32_t ShowAdsGameplayLeave = 2;
  std::int32_t ShowAdsWinRace = 2;
  std::int32_t ShowAdsAppLogin = 3;

  void Visit(engine::Archive& a) override;

  // Whether the `count`-th event (counted from 1) is due under divisor `n`:
  // 0 never, 1 and -1 every time, 3 the 3rd, 6th, 9th ...
  static bool IsEveryNth(std::int32_t count, std::int32_t n);
};

}  // namespace game
