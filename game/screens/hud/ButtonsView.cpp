/*
 * Turns the widgets of one HUD layout into events and readings for the driving code. Subscribe
 * passes button clicks and switch changes on to the view's own events, while the axis, handbrake
 * and nitro readers look at their widgets on every call. Init adds the nitro setup for one car. A
 * layout may lack widgets: a missing one raises nothing and reads as zero or false.
 */
#include "game/screens/hud/ButtonsView.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserData.hpp"
#include "game/screens/hud/ConsumableButton.hpp"
#include "game/screens/hud/HudButtons.hpp"
#include "game/ui/ButtonController.hpp"

namespace game {

STREETLINE_COMPONENT(ButtonsView);

void ButtonsView::Visit(engine::Archive& a) {
  a.Field("ConfigurationPanel", ConfigurationPanel);
  a.Field("WheelsButton", WheelsButton);
  a.Field("SoundButton", SoundButton);
  a.Field("AbsButton", AbsButton);
  a.Field("EspButton", EspButton);
  a.Field("VerticalAxis", VerticalAxisControl);
  a.Field("HorizontalAxis", HorizontalAxisControl);
  a.Field("HandBrakeButton", HandBrakeButton);
  a.Field("NitroButton", NitroButton);
  a.Field("PauseButton", PauseButton);
  a.Field("ResetButton", ResetButton);
  a.Field("RepairButton", RepairButton);
  a.Field("MapButton", MapButton);
  a.Field("NextCameraButton", NextCameraButton);
  a.Field("NitroHandler", NitroHandler);
}

void ButtonsView::Start() { Subscribe(); }

void ButtonsView::Subscribe() {
  // Made once, on Start or on the first Init, whichever comes first.
  if (_subscribed) return;
  _subscribed = true;
  // Each handler holds a reference to the event, not a copy; the handles kept in the vector are
  // dropped in OnDestroy, which ends the forwarding.
  auto forward = [this](const engine::Ref<ButtonController>& button, engine::Event<>& event) {
    if (ButtonController* b = button.Get()) _subscriptions.push_back(b->Clicked.Subscribe([&event] { event.Raise(); }));
  };
  forward(PauseButton, PauseClicked);
  forward(ResetButton, ResetClicked);
  forward(RepairButton, RepairClicked);
  forward(MapButton, MapClicked);
  // Switches forward the change of their state, not the click, so listeners get the new value and
  // a change made from code reaches them too.
  auto forwardSwitch = [this](const engine::Ref<SwitchableButtonNew>& button, engine::Event<bool>& event) {
    if (SwitchableButtonNew* b = button.Get())
      _subscriptions.push_back(b->IsActive.Changed.Subscribe([&event](const bool& on) { event.Raise(on); }));
  };
  forwardSwitch(WheelsButton, WheelsSwitched);
  forwardSwitch(SoundButton, SoundSwitched);
  forwardSwitch(AbsButton, AbsSwitched);
  forwardSwitch(EspButton, EspSwitched);
  if (ButtonController* camera = NextCameraButton.Get())
    _subscriptions.push_back(camera->Clicked.Subscribe([this] { CameraClicked.Raise(); }));
}

void ButtonsView::Init(int carId, CarController&) {
  if (_isInited) return;
  Subscribe();
  // An unknown car id gives a null record, which the nitro handler treats as no kit and hides the
  // button. Until the profile is initialized, the car's default customization decides whether
  // nitro is fitted.
  const CarItem* record = GameCatalogs::Instance().Car().Items().Find(carId);
  CustomizationData customization = UserData::GetDefaultCustomization(carId);
  if (UserData::Instance().IsInitialized()) customization = UserData::Instance().CarCustomization().Get(carId);
  if (game::NitroHandler* nitro = NitroHandler.Get()) nitro->Init(record ? record->Nitro : nullptr, customization);
  _isInited = true;
}

float ButtonsView::VerticalAxis() const {
  const AxisButton* axis = VerticalAxisControl.Get();
  return axis ? axis->Value() : 0.0f;
}

float ButtonsView::HorizontalAxis() const {
  const AxisButton* axis = HorizontalAxisControl.Get();
  return axis ? axis->Value() : 0.0f;
}

bool ButtonsView::HandBrakeActive() const {
  const PressableButton* button = HandBrakeButton.Get();
  return button && button->IsActive.Value();
}

// The button's state alone is not enough: the handler clears IsNitroEnabled while it hides the
// button, and nitro must then read as off.
bool ButtonsView::NitroActive() const {
  const ConsumableButton* button = NitroButton.Get();
  const game::NitroHandler* nitro = NitroHandler.Get();
  return button && nitro && button->IsActive.Value() && nitro->IsNitroEnabled;
}

void ButtonsView::InitSwitches() {
  // Subscribing first lets the changes made by the switches' Init reach the forwarded events, even
  // when this runs before Start.
  Subscribe();
  for (const auto* button : {&WheelsButton, &SoundButton, &AbsButton, &EspButton})
    if (SwitchableButtonNew* b = button->Get()) b->Init(true);
}

}  // namespace game
