/*
 * Keeps a button's state and its looks in step: each state change goes to the stored flag and then
 * to the optional switchers. The selectable button is told its state from outside, while the
 * switchable one also flips itself on a click.
 */
#include "game/ui/SelectableButton.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/ui/Switchers.hpp"

namespace game {

STREETLINE_COMPONENT(SelectableButton);
STREETLINE_COMPONENT(SwitchableButton);

void ButtonSwitchers::Visit(engine::Archive& a) {
  a.Field("_spriteSwitcher", _spriteSwitcher);
  a.Field("_colorSwitcher", _colorSwitcher);
  a.Field("_textSwitcher", _textSwitcher);
}

void ButtonSwitchers::SetupActivity(bool isActive) {
  if (auto* s = _spriteSwitcher.Get()) s->SetupActivity(isActive);
  if (auto* s = _colorSwitcher.Get()) s->SetupActivity(isActive);
  if (auto* s = _textSwitcher.Get()) s->SetupActivity(isActive);
}

void SelectableButton::Visit(engine::Archive& a) {
  a.Field("_button", _button);
  // Visited with the same archive rather than as a named field, so the switcher references are
  // fields of the button itself.
  _switchers.Visit(a);
}

engine::UiButton* SelectableButton::Button() {
  // Looked up on first use, so callers need not wait for a start-up step of this component.
  if (!_button) _button = GetComponent<engine::UiButton>();
  return _button.Get();
}

void SelectableButton::SetState(bool selected) {
  IsSelected = selected;
  if (engine::UiButton* button = Button()) {
    button->SetInteractable(!selected);
    button->SetTintSuspended(selected);
  }
  _switchers.SetupActivity(selected);
}

void SelectableButton::Select() { SetState(true); }
void SelectableButton::UnSelect() { SetState(false); }

void SwitchableButton::Visit(engine::Archive& a) {
  a.Field("_button", _button);
  _switchers.Visit(a);
}

void SwitchableButton::Awake() {
  if (!_button) _button = GetComponent<engine::UiButton>();
  // Shows the initial state through the switchers alone; IsActive is not set again here.
  _switchers.SetupActivity(IsActive.Value());
  if (engine::UiButton* button = _button.Get())
    _click = button->Clicked.Subscribe([this] { SetupActivity(!IsActive.Value()); });
}

void SwitchableButton::SetupActivity(bool isActive) {
  IsActive.SetValue(isActive);
  _switchers.SetupActivity(isActive);
}

}  // namespace game
