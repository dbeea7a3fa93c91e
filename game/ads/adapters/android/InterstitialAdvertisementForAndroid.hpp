/*
 * Joins the interstitial interface to the shared Java object holder, adding one pending callback
 * per show. The holder is a private base, so callers see the show and ready calls but not the Java
 * handle.
 */
#pragma once
// The maker's interstitial ad object on Android.
#include <functional>
#include <memory>
#include <string>

#include "game/ads/adapters/android/AdvertisementInterfaces.hpp"
#include "game/ads/adapters/android/JavaAdvertisement.hpp"

namespace game {

class InterstitialAdvertisementForAndroid : public IInterstitialAdvertisement, JavaAdvertisement {
 public:
  static constexpr const char* PathToJniFromLibraryJava = "com.orvane.applovin.interfaceJNI.IInterstitialJniListener";
  static constexpr const char* PathToInterstitialAdFromLibraryJava = "com.orvane.applovin.Advertisements.InterstitialAd";

  explicit InterstitialAdvertisementForAndroid(std::shared_ptr<engine::platform::PlatformBridge> bridge);

  // Each show replaces the callback of the one before.
  void ShowInterstitialAdvertisement(std::function<void()> successViewingAd) override;
  bool IsReadyShow() override { return IsJavaReady(); }
  // Drops the pending callback without running it; a listener call that arrives later finds
  // nothing to run.
  void ClearDelegateAll() { _onSuccessfulShow = nullptr; }

 private:
  void OnListenerCall(const std::string& method) override;
  void RaiseSuccessfulShow();

  std::function<void()> _onSuccessfulShow;
};

}  // namespace game
