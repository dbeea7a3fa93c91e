#include "game/ads/AdsInterstitialSettings.hpp"

namespace game {

void AdsInterstitialSettings::Visit(engine::Archive& a) {
  a.Field("ShowAdsGameplayEnter", ShowAdsGameplayEnter);
  a.Field("ShowAdsGameplayLeave", ShowAdsGameplayLeave);
  a.Field("ShowAdsWinRace", ShowAdsWinRace);
  a.Field("ShowAdsAppLogin", ShowAdsAppLogin);
}

bool AdsInterstitialSettings::IsEveryNth(std::int32_t count, std::int32_t n) {
  // A divisor of 0 leaves the count itself as the remainder, and counts start at 1.
  const std::int64_t remainder = n == 0 ? count : static_cast<std::int64_t>(count) % n;
  return remainder == 0;
}

}  // namespace game
