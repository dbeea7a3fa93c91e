/*
 * Switches a car's lamp objects on and off to match what the CarController above it reports. Gear
 * changes arrive through an event and drive the reverse lights, while the brake is polled in
 * Update. Head and tail lights come on at the start, and later changes come through ChangeMain and
 * ChangeTurns.
 */
#include "game/presentation/CarHeadlights.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

STREETLINE_COMPONENT(CarHeadlights);

void CarHeadlights::Visit(engine::Archive& a) {
  a.Field("_frontLights", _frontLights);
  a.Field("_rearLights", _rearLights);
  a.Field("_turnSignalLeft", _turnSignalLeft);
  a.Field("_turnSignalRight", _turnSignalRight);
  a.Field("_brakeLights", _brakeLights);
  a.Field("_reverseLights", _reverseLights);
  a.Field("_projector", _projector);
}

// An empty reference is skipped, and an object already in the wanted state is left alone.
void CarHeadlights::Switch(const engine::Ref<engine::GameObject>& light, bool on) {
  if (engine::GameObject* object = light.Get(); object && object->ActiveSelf() != on) object->SetActive(on);
}

void CarHeadlights::Awake() {
  _carController = GetComponentInParent<CarController>();
  if (_carController)
    _gearSubscription = _carController->OnChangeGearAction.Subscribe([this](int gear) { ChangeRevers(gear < 0); });
}

void CarHeadlights::Start() {
  ChangeMain(true);
  Switch(_turnSignalLeft, false);
  Switch(_turnSignalRight, false);
  Switch(_brakeLights, false);
  Switch(_reverseLights, false);
  // Comes after ChangeMain, which lit the projector too: it stays dark until ChangeMain(true) is
  // called again.
  Switch(_projector, false);
}

void CarHeadlights::Update() {
  if (!_carController) return;
  const bool braking = _carController->CurrentBrake() > 0;
  // _inBrake holds the last state shown, so the lamps are touched only when braking begins or
  // ends.
  if (braking != _inBrake) ChangeBrake(braking);
}

void CarHeadlights::ChangeMain(bool on) {
  Switch(_frontLights, on);
  Switch(_rearLights, on);
  Switch(_projector, on);
}

void CarHeadlights::ChangeRevers(bool on) { Switch(_reverseLights, on); }

void CarHeadlights::ChangeBrake(bool on) {
  _inBrake = on;
  Switch(_brakeLights, on);
}

// Asking for the state already shown turns it off: Left twice ends dark, Left then Alarm blinks
// both sides. With either lamp unset nothing changes, not even the state.
void CarHeadlights::ChangeTurns(TurnSignalState state) {
  if (!_turnSignalLeft || !_turnSignalRight) return;
  _currentTurnSignalState = state == _currentTurnSignalState ? TurnSignalState::Off : state;
  _turnSignalLeftRoutine.Stop();
  _turnSignalRightRoutine.Stop();
  // A stopped blink may have left its lamp lit, so both go dark before a new one starts.
  Switch(_turnSignalLeft, false);
  Switch(_turnSignalRight, false);
  const bool left = _currentTurnSignalState == TurnSignalState::Left || _currentTurnSignalState == TurnSignalState::Alarm;
  const bool right = _currentTurnSignalState == TurnSignalState::Right || _currentTurnSignalState == TurnSignalState::Alarm;
  if (left) _turnSignalLeftRoutine = StartRoutine(Blink(_turnSignalLeft));
  if (right) _turnSignalRightRoutine = StartRoutine(Blink(_turnSignalRight));
}

// Toggles every 0.5 s, so a full on and off takes one second. It has no end of its own;
// ChangeTurns stops it through the stored handle.
engine::Routine CarHeadlights::Blink(engine::Ref<engine::GameObject> light) {
  for (;;) {
    if (engine::GameObject* object = light.Get()) object->SetActive(!object->ActiveSelf());
    co_await engine::WaitForSeconds{TurnSignalDelaySeconds};
  }
}

}  // namespace game
