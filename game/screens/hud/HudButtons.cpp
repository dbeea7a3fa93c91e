/*
 * Turns the press, release and click events of ButtonController into state that can be polled or
 * observed. AxisButton listens only while enabled and adds two halves into one axis value; the
 * other two subscribe from Start on and publish through IsActive. The handlers capture this, so
 * each component holds its subscriptions as members and resets them when it is disabled or
 * destroyed.
 */
#include "game/screens/hud/HudButtons.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ui/ButtonController.hpp"

namespace game {

STREETLINE_COMPONENT(AxisButton);
STREETLINE_COMPONENT(PressableButton);
STREETLINE_COMPONENT(SwitchableButtonNew);

void AxisButton::Visit(engine::Archive& a) {
  a.Field("PositiveButton", PositiveButton);
  a.Field("NegativeButton", NegativeButton);
}

// Each button writes only its own half, so releasing one leaves the other intact: with both held
// the sum is 1 + -1 = 0, and letting go of the positive one gives -1 at once.
void AxisButton::OnEnable() {
  if (ButtonController* positive = PositiveButton.Get()) {
    _positiveDown = positive->Pressed.Subscribe([this] { _positiveValue = 1; });
    _positiveUp = positive->UnPressed.Subscribe([this] { _positiveValue = 0; });
  }
  if (ButtonController* negative = NegativeButton.Get()) {
    _negativeDown = negative->Pressed.Subscribe([this] { _negativeValue = -1; });
    _negativeUp = negative->UnPressed.Subscribe([this] { _negativeValue = 0; });
  }
}

void AxisButton::OnDisable() {
  // A hidden layout must not leave a pedal held down.
  _positiveDown.Reset();
  _positiveUp.Reset();
  _negativeDown.Reset();
  _negativeUp.Reset();
  // With the subscriptions gone no UnPressed can clear a half any more, so both are zeroed by
  // hand.
  _positiveValue = _negativeValue = 0;
}

void PressableButton::Visit(engine::Archive& a) { a.Field("Button", Button); }

void PressableButton::Start() {
  if (ButtonController* button = Button.Get()) {
    // These stay through a disable, which only sets IsActive to false; OnDestroy drops them.
    _down = button->Pressed.Subscribe([this] { IsActive.SetValue(true); });
    _up = button->UnPressed.Subscribe([this] { IsActive.SetValue(false); });
  }
}

void PressableButton::OnDestroy() {
  _down.Reset();
  _up.Reset();
}

void SwitchableButtonNew::Visit(engine::Archive& a) {
  a.Field("Button", Button);
  a.Field("_indicator", _indicator);
  a.Field("_stateLabel", _stateLabel);
  a.Field("_onColor", _onColor);
  a.Field("_offColor", _offColor);
}

void SwitchableButtonNew::Start() { Subscribe(); }

void SwitchableButtonNew::Subscribe() {
  // Start and SetupActivity both come here, in either order; the first call that finds a button
  // makes the one subscription.
  if (_click) return;
  if (ButtonController* button = Button.Get())
    _click = button->Clicked.Subscribe([this] { SetupActivity(!IsActive.Value()); });
}

void SwitchableButtonNew::SetupActivity(bool isActive) {
  Subscribe();  // Init may come before Start
  IsActive.SetValue(isActive);
  if (engine::Graphic* indicator = _indicator.Get()) indicator->SetColor(isActive ? _onColor : _offColor);
  if (engine::UiText* label = _stateLabel.Get()) label->SetText(isActive ? "ON" : "OFF");
}

}  // namespace game
