#pragma once
// Presses a HUD button from the keyboard (and gamepad) on desktop, so keys and
// the screen give the car identical input. Shows the key on the button.
#include <string>

#include "engine/core/Component.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"

namespace engine {
class UiText;
}

namespace game {

class ButtonController;
class ConsumableButton;

class HudButtonEmulator : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  // What templates set: the button and its key.
  void Setup(ButtonController* button, BindCode bind) {
    _button = button;
    _bind = bind;
  }

 protected:
  // Whether the emulators act: not on phones, and only while the key gate is open.
  static bool Acting();
  // The bind, or the gamepad action or stick direction of the same control, is held.
  bool Held() const;
  // A click when the key goes down, as a tap on the screen gives; true while the key is held.
  bool ClickOnKeyDown(ButtonController& button);
  void Press(ButtonController& button, bool down);
  static void FitBadge(engine::UiText& label);

  engine::Ref<ButtonController> _button;
  BindCode _bind = BindCode::None;
  // The same control on a gamepad: an action of the input bindings, or a stick's direction.
  std::string _action, _axis;
  float _axisSign = 1;
  engine::Ref<engine::UiText> _keyLabel;
  bool _wasHeld = false, _pressed = false;
};

// The nitro key toggles the gauge button; its pressed look follows the gauge.
class HudConsumableButtonEmulator : public HudButtonEmulator {
 public:
  void Visit(engine::Archive& a) override;
  void Update() override;

 private:
  engine::Ref<ConsumableButton> _consumable;
};

}  // namespace game
