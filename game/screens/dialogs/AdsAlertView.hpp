#pragma once
// The countdown before a timed interstitial: "Loading 3", "Loading 2", ...
// hidden at 0. It lives in the scene that survives scene loads.
#include <string>

#include "engine/core/Event.hpp"
#include "game/foundation/SingletonBehaviour.hpp"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

namespace game {

class AdsAlertView : public SingletonBehaviour<AdsAlertView> {
 public:
  bool Persistent() const override { return true; }
  void OnTicked(int secondsLeft);
  bool IsShown() const;
  std::string Text() const;

 protected:
  void OnSingletonAwake() override;

 private:
  void RefreshLoadingText();
  engine::GameObject* _container = nullptr;
  engine::UiText* _title = nullptr;
  std::string _localizedLoading;
  int _last = 0;
  engine::Subscription _ticked, _language;
};

}  // namespace game
