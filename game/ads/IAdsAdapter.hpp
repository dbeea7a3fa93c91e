#pragma once
// One ad network behind the game's ads code. Every callback runs on the main thread.
#include <functional>
#include <string>

namespace game {

enum class AdsType { Rewarded = 1, Interstitial = 2 };

class IAdsAdapter {
 public:
  virtual ~IAdsAdapter() = default;
  // The class name, for the log.
  virtual std::string Name() const = 0;
  virtual bool IsSupportAndReady(AdsType adsType) = 0;
  virtual void Init(std::function<void()> callback) = 0;
  // Exactly one of the two runs: success after a fully watched ad.
  virtual void ShowRewarded(std::function<void()> successCallback, std::function<void()> failCallback) = 0;
  // Runs once, when the ad has closed or was not shown.
  virtual void ShowInterstitial(std::function<void()> callback) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LoadBanner(std::function<void()> callback) = 0;
  virtual bool IsLoadedBanner() const = 0;
};

}  // namespace game
