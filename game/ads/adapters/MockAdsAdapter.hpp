#pragma once
// The desktop's ad network. No real network exists here, so ads are played by
// a presenter the screens install: a full-screen ad window and a banner strip
// the player sees. Without one (headless runs) every ad completes at once.
#include <functional>
#include <memory>

#include "game/ads/IAdsAdapter.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class IAdPresenter {
 public:
  virtual ~IAdPresenter() = default;
  // Shows one ad; `done(true)` once it was watched to the end, `done(false)` when skipped.
  virtual void ShowAd(AdsType type, std::function<void(bool watched)> done) = 0;
  virtual void ShowBanner(bool visible) = 0;
};

class MockAdsAdapter : public IAdsAdapter {
 public:
  // Installed by the screens; none in headless runs.
  static inline LastingValue<std::shared_ptr<IAdPresenter>> Presenter;

  std::string Name() const override { return "MockAdsAdapter"; }
  bool IsSupportAndReady(AdsType) override { return true; }
  void Init(std::function<void()> callback) override;
  void ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback) override;
  void ShowInterstitial(std::function<void()> callback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void LoadBanner(std::function<void()> callback) override;
  bool IsLoadedBanner() const override { return false; }
};

}  // namespace game
