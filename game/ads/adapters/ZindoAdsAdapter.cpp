#include "game/ads/adapters/ZindoAdsAdapter.hpp"

#include "game/ads/adapters/ZindoWebSdk.hpp"

namespace game {

// The SDK drops every handler after an answer, so each lives for one request.
void ZindoAdsAdapter::ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback) {
  ZindoWebSdk::RewardAdShowed.Add([successCallback, failCallback](RewardState state) {
    const auto& callback = state == RewardState::Rewarded ? successCallback : failCallback;
    if (callback) callback();
  });
  ZindoWebSdk::ShowReward();
}

void ZindoAdsAdapter::ShowInterstitial(std::function<void()> callback) {
  ZindoWebSdk::InterAdShowed.Add([callback](InterState) {
    if (callback) callback();
  });
  ZindoWebSdk::ShowInter();
}

}  // namespace game
