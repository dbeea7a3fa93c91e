#pragma once
// The game's one door to advertising: interstitials at the places of the game
// flow (each place wanted or not by the remote configuration) and rewarded
// ads. With the player's no-ads flag interstitials never show and rewarded
// actions pay without an ad.
#include <functional>
#include <memory>

#include "engine/core/Event.hpp"
#include "game/ads/AdsCallPlace.hpp"
#include "game/ads/IAdsAdapter.hpp"
#include "game/foundation/Lasting.hpp"
#include "game/foundation/Singleton.hpp"

namespace engine {
class Scene;
namespace platform {
class PlatformBridge;
}
}  // namespace engine

namespace game {

class AdvertisingViewer : public Singleton<AdvertisingViewer> {
 public:
  // The bridge to the platform's own ad libraries (the Android library, the
  // portal's SDK). A desktop has none, and plays its ads with the mock network.
  static inline LastingValue<std::shared_ptr<engine::platform::PlatformBridge>> PlatformAds;

  engine::Event<> AdsOpened;
  engine::Event<> AdsClosed;

  // Chooses and starts the adapter for the build's store.
  void Init();
  // Tests and the desktop's ad screen may bring their own adapter.
  void Init(std::unique_ptr<IAdsAdapter> adapter);

  // Calls `completeCallback` (may be empty) exactly once, whether an ad was shown or not.
  void ShowInterstitial(AdsCallPlace callPlace, const std::function<void()>& completeCallback);
  void ShowRewarded(const std::function<void()>& successCallback, const std::function<void()>& failCallback);

  static bool IsNeedShow(AdsCallPlace callPlace);
  IAdsAdapter* TryGetReadyAdapter(AdsType adsType);
  void CheckForNoAds();
  IAdsAdapter* Adapter() const { return _adapter.get(); }

 private:
  friend class Singleton<AdvertisingViewer>;
  friend std::default_delete<AdvertisingViewer>;
  AdvertisingViewer() = default;
  ~AdvertisingViewer() = default;
  static std::unique_ptr<IAdsAdapter> CreateAdapter();
  void OnSceneLoaded(engine::Scene& scene);

  std::unique_ptr<IAdsAdapter> _adapter;
  engine::Subscription _sceneLoaded;
};

}  // namespace game
