#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class UiButton;
}

namespace game {

// A click goes back from the scene's current window (its Back decides).
class BackButton : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Start() override;

 private:
  engine::Ref<engine::UiButton> _button;
  engine::Subscription _click;
};

}  // namespace game
