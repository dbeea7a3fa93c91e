/*
 * Drives the SDK object by method name over the bridge and matches its events to the pending game
 * callbacks. Init creates the object and hands it the listener; without an object, later calls are
 * dropped.
 */
#include "game/ads/adapters/AzerionAdsAdapter.hpp"

#include "engine/core/Log.hpp"

namespace game {

// A separate shared object, because the SDK side may hold it longer than the adapter lives. After
// Detach its events go nowhere.
class AzerionAdsAdapter::Listener : public engine::platform::BridgeListener {
 public:
  explicit Listener(AzerionAdsAdapter* owner) : _owner(owner) {}
  void Invoke(const std::string& method) override {
    if (_owner) _owner->OnSdkEvent(method);
  }
  void Detach() { _owner = nullptr; }

 private:
  AzerionAdsAdapter* _owner;
};

AzerionAdsAdapter::AzerionAdsAdapter(std::shared_ptr<engine::platform::PlatformBridge> bridge)
    : _bridge(std::move(bridge)), _listener(std::make_shared<Listener>(this)) {}

AzerionAdsAdapter::~AzerionAdsAdapter() { _listener->Detach(); }

void AzerionAdsAdapter::Call(const char* method) {
  if (_sdk > 0) _bridge->Call(_sdk, method, {});
}

void AzerionAdsAdapter::Init(std::function<void()> callback) {
  _sdk = _bridge->CreateObject(SdkClass);
  if (_sdk <= 0) engine::log::Error("[AzerionAdsAdapter::Init] The portal's SDK is not there");
  // The reward-granted event stays subscribed for the whole run.
  else _bridge->Call(_sdk, "init", {std::static_pointer_cast<engine::platform::BridgeListener>(_listener)});
  Call("preloadRewarded");
  if (callback) callback();
}

bool AzerionAdsAdapter::IsSupportAndReady(AdsType adsType) {
  // The question also drives loading: when the SDK reports no rewarded ad loaded, a preload is
  // requested.
  if (adsType == AdsType::Rewarded && _sdk > 0 &&
      !engine::platform::AsBool(_bridge->Call(_sdk, "isRewardedLoaded", {})))
    Call("preloadRewarded");
  return true;
}

void AzerionAdsAdapter::ShowRewarded(std::function<void()> successCallback, std::function<void()>) {
  // Set before the call, in case the SDK answers inside it. A new request replaces a callback
  // still pending.
  SuccessRewardedCallback = std::move(successCallback);
  Call("showRewarded");
  Call("preloadRewarded");
}

void AzerionAdsAdapter::ShowInterstitial(std::function<void()> callback) {
  SuccessInterstitialCallback = std::move(callback);
  _waitsForResume = true;
  Call("showInterstitial");
}

void AzerionAdsAdapter::OnSdkEvent(const std::string& event) {
  if (event == RewardGranted) RewardCallback();
  else if (event == GameResumed) {
    // A resume counts only after an interstitial request, and only once; other resumes are
    // ignored.
    if (_waitsForResume) SkippedCallback();
  } else {
    engine::log::Error("[AzerionAdsAdapter] Unknown SDK event {0}", event);
  }
}

void AzerionAdsAdapter::RewardCallback() {
  // Taken out and cleared before it runs, so a repeated event cannot pay twice and a callback that
  // requests another ad does not have its new one wiped. The explicit null is needed because a
  // moved-from std::function has no defined content.
  auto callback = std::move(SuccessRewardedCallback);
  SuccessRewardedCallback = nullptr;
  if (callback) callback();
}

void AzerionAdsAdapter::SkippedCallback() {
  _waitsForResume = false;
  auto callback = std::move(SuccessInterstitialCallback);
  SuccessInterstitialCallback = nullptr;
  if (callback) callback();
}

}  // namespace game
