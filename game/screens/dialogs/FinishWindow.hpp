#pragma once
#include <vector>

#include "engine/core/Event.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
}

namespace game {

// The banner of a won race; the race controller shows it for a second and closes it.
// Its replay button plays the race just won in a window beside the game.
class FinishWindow : public WindowSimple {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  void OnDestroy() override { _subscriptions.clear(); }

 private:
  engine::Ref<engine::UiButton> _replayButton;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
