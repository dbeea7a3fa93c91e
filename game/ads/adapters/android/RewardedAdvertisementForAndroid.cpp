/*
 * Shows a rewarded ad and turns the Java side's answer into either the success or the failure
 * callback. Both are stored before the ad starts, because the answer comes back through
 * OnListenerCall and takes whatever is stored then.
 */
#include "game/ads/adapters/android/RewardedAdvertisementForAndroid.hpp"

#include "engine/core/Log.hpp"

namespace game {

RewardedAdvertisementForAndroid::RewardedAdvertisementForAndroid(
    std::shared_ptr<engine::platform::PlatformBridge> bridge)
    : JavaAdvertisement(std::move(bridge), PathToRewardedAdFromLibraryJava, PathToJniFromLibraryJava) {}

void RewardedAdvertisementForAndroid::ShowRewardedAdvertisement(std::function<void()> successViewingAd,
                                                                std::function<void()> failViewingAd) {
  ClearDelegateAll();
  _onRewarded = std::move(successViewingAd);
  _onFail = std::move(failViewingAd);
  if (HasJavaObject()) {
    ShowAd();
    return;
  }
  // The new object serves a later show; this one reports failure even when the creation works.
  CreateJavaObject();
  RaiseFail();
}

void RewardedAdvertisementForAndroid::ClearDelegateAll() {
  _onRewarded = nullptr;
  _onFail = nullptr;
}

void RewardedAdvertisementForAndroid::OnListenerCall(const std::string& method) {
  if (method == "onRewarded") RaiseRewarded();
  else if (method == "onFailedShow") RaiseFail();
  else engine::log::Error("[RewardedAdvertisementForAndroid] Unknown listener call {0}", method);
}

// A show's callbacks run once: a second answer of the Java side finds them cleared.
void RewardedAdvertisementForAndroid::RaiseRewarded() {
  auto callback = std::move(_onRewarded);
  ClearDelegateAll();
  if (callback) callback();
}

void RewardedAdvertisementForAndroid::RaiseFail() {
  // Moved out before the clearing, so a callback that starts a new show keeps the pair it stores.
  auto callback = std::move(_onFail);
  ClearDelegateAll();
  if (callback) callback();
}

}  // namespace game
