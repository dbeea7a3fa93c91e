#pragma once
// The desktop's ad network made visible: a full-screen ad for one of the
// maker's other games, with a close button after a delay, and a banner strip
// in the lobby. A rewarded ad pays only when it ran to the end; closing it
// early skips it.
#include <functional>
#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "game/ads/IAdsAdapter.hpp"
#include "game/foundation/SingletonBehaviour.hpp"

namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class AdScreen : public SingletonBehaviour<AdScreen> {
 public:
  static constexpr float InterstitialCloseDelay = 3;  // seconds before the close button appears
  static constexpr float RewardedSeconds = 6;         // an ad watched this long pays

  bool Persistent() const override { return true; }
  void Update() override;
  // Makes the screen and hands the mock ad network its presenter (not in headless runs).
  static void Install();

  void ShowAd(AdsType type, std::function<void(bool watched)> done);
  void ShowBanner(bool visible);

  bool IsShowing() const { return static_cast<bool>(_done); }
  bool IsBannerShown() const;
  bool CanClose() const;
  // Whether the ad on show has run to its end.
  bool Watched() const { return _watched; }
  engine::GameObject* CloseButtonObject() const;
  // The close button (a skip while a rewarded ad still runs).
  void Close();
  // The advertised game's button: opens its page.
  void OpenAdvertisedGame();
  const std::string& AdvertisedName() const { return _advertisedName; }

 protected:
  void OnSingletonAwake() override;

 private:
  void Build();
  void BuildBanner();
  void PickGame();
  // Writes the advertised game's texts in the current language.
  void ShowTexts();
  engine::Routine Run(AdsType type);
  void Finish(bool watched);

  engine::GameObject* _screen = nullptr;
  engine::GameObject* _banner = nullptr;
  engine::UiImage* _icon = nullptr;
  engine::UiImage* _bannerIcon = nullptr;
  engine::UiText *_title = nullptr, *_description = nullptr, *_timer = nullptr, *_bannerText = nullptr;
  engine::UiButton *_closeButton = nullptr, *_playButton = nullptr, *_bannerButton = nullptr;
  engine::UiText* _closeLabel = nullptr;
  std::function<void(bool)> _done;
  bool _watched = false;
  bool _closable = false;
  int _shownCount = 0;
  std::string _advertisedName, _advertisedLink, _advertisedIcon, _advertisedDescription;
  engine::RoutineHandle _run;
  engine::Subscription _clicks[3];
  engine::Subscription _languageChanged;
};

}  // namespace game
