#pragma once
// The HUD's driving controls over plain ButtonControllers: a two-way axis
// (pedals, steering), a hold button (handbrake) and an on/off switch.
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/foundation/ReactiveParameter.hpp"

namespace engine {
class Graphic;
class UiText;
}  // namespace engine

namespace game {

class ButtonController;

class AxisButton : public engine::Component {
 public:
  engine::Ref<ButtonController> PositiveButton, NegativeButton;

  void Visit(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  // -1, 0 or +1; both held give 0.
  float Value() const { return _positiveValue + _negativeValue; }
  bool PositiveHeld() const { return _positiveValue > 0; }
  bool NegativeHeld() const { return _negativeValue < 0; }

 private:
  float _positiveValue = 0, _negativeValue = 0;
  engine::Subscription _positiveDown, _positiveUp, _negativeDown, _negativeUp;
};

class PressableButton : public engine::Component {
 public:
  engine::Ref<ButtonController> Button;
  ReactiveParameter<bool> IsActive{false};

  void Visit(engine::Archive& a) override;
  void Start() override;
  void OnDisable() override { IsActive.SetValue(false); }
  void OnDestroy() override;

 private:
  engine::Subscription _down, _up;
};

// A click toggles. Its look: an indicator graphic coloured on or off and a caption.
class SwitchableButtonNew : public engine::Component {
 public:
  engine::Ref<ButtonController> Button;
  ReactiveParameter<bool> IsActive{false};

  void Visit(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override { _click.Reset(); }

  void Init(bool isActive) { SetupActivity(isActive); }
  void SetupActivity(bool isActive);

 private:
  void Subscribe();
  engine::Ref<engine::Graphic> _indicator;
  engine::Ref<engine::UiText> _stateLabel;
  engine::Color _onColor = engine::Color::White(), _offColor = engine::Color::White();
  engine::Subscription _click;
};

}  // namespace game
