#pragma once
#include "engine/core/Event.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
}

namespace game {

// The lobby's window. Play starts free driving in the city. Its Back (the back
// key at the bottom of the lobby's history) asks whether to leave the game on
// phone builds.
class LobbyWindow : public WindowSimple {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  void Back() override;

 private:
  engine::Ref<engine::UiButton> _playButton;
  engine::Subscription _playClick;
};

}  // namespace game
