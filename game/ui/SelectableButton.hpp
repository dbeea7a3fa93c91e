#pragma once
// Buttons with two states whose looks come from switchers: a selectable one
// (tabs, list items; not clickable while selected) and a switchable one (a
// click flips it).
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/foundation/ReactiveParameter.hpp"

namespace engine {
class UiButton;
}

namespace game {

class ColorSwitcher;
class SpriteSwitcher;
class TextSwitcher;

// The optional switchers of a two-state button, all following one state.
struct ButtonSwitchers {
  engine::Ref<SpriteSwitcher> _spriteSwitcher;
  engine::Ref<ColorSwitcher> _colorSwitcher;
  engine::Ref<TextSwitcher> _textSwitcher;
  void Visit(engine::Archive& a);
  void SetupActivity(bool isActive);
};

class SelectableButton : public engine::Component {
 public:
  bool IsSelected = false;

  void Visit(engine::Archive& a) override;
  // The button on this object unless the template names one.
  engine::UiButton* Button();
  virtual void Select();
  virtual void UnSelect();

 private:
  void SetState(bool selected);
  engine::Ref<engine::UiButton> _button;
  ButtonSwitchers _switchers;
};

class SwitchableButton : public engine::Component {
 public:
  ReactiveParameter<bool> IsActive{false};

  void Visit(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override { _click.Reset(); }
  void SetupActivity(bool isActive);

 private:
  engine::Ref<engine::UiButton> _button;
  ButtonSwitchers _switchers;
  engine::Subscription _click;
};

}  // namespace game
