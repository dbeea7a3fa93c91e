/*
 * Shows an interstitial and reports its end through one stored callback. The listener call from
 * Java raises it, or the show itself does when there is no Java object yet.
 */
#include "game/ads/adapters/android/InterstitialAdvertisementForAndroid.hpp"

#include "engine/core/Log.hpp"

namespace game {

InterstitialAdvertisementForAndroid::InterstitialAdvertisementForAndroid(
    std::shared_ptr<engine::platform::PlatformBridge> bridge)
    : JavaAdvertisement(std::move(bridge), PathToInterstitialAdFromLibraryJava, PathToJniFromLibraryJava) {}

void InterstitialAdvertisementForAndroid::ShowInterstitialAdvertisement(std::function<void()> successViewingAd) {
  ClearDelegateAll();
  _onSuccessfulShow = std::move(successViewingAd);
  if (HasJavaObject()) {
    ShowAd();
    return;
  }
  // No ad library object: the game's flow (entering gameplay) must not wait for an ad that never comes.
  CreateJavaObject();
  RaiseSuccessfulShow();
}

void InterstitialAdvertisementForAndroid::OnListenerCall(const std::string& method) {
  if (method == "onSuccessfulShow") RaiseSuccessfulShow();
  else engine::log::Error("[InterstitialAdvertisementForAndroid] Unknown listener call {0}", method);
}

void InterstitialAdvertisementForAndroid::RaiseSuccessfulShow() {
  // Moved out and cleared before it runs, so a callback that starts another show can store its own
  // callback without having it wiped here.
  auto callback = std::move(_onSuccessfulShow);
  ClearDelegateAll();
  if (callback) callback();
}

}  // namespace game
