#pragma once
// The pause over gameplay: game time stands still while it shows; its lobby
// button ends the session.
#include "engine/core/Event.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
}

namespace game {

class PauseWindow : public WindowSimple {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  void Show() override;
  void Hide() override;

 private:
  engine::Ref<engine::UiButton> _lobbyButton;
  engine::Subscription _lobbyClick;
};

// Opens the pause on the back key while no window is open (gameplay without a HUD).
class PauseOpener : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override { _closed.Reset(); }

 private:
  std::uint64_t _closedFrame = 0;
  bool _closedAny = false;
  engine::Subscription _closed;
};

}  // namespace game
