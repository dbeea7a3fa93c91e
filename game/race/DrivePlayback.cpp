#include "game/race/DrivePlayback.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Runtime.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/IResetter.hpp"
#include "game/vehicle/VehicleDamageController.hpp"

namespace game {

STREETLINE_COMPONENT(DrivePlayback);

namespace {
LastingValue<DrivePlayback*> gCurrent{nullptr};
}

DrivePlayback* DrivePlayback::Current() { return gCurrent; }

std::optional<double> DrivePlayback::NextFrameSeconds() {
  DrivePlayback* playback = gCurrent;
  if (!playback || playback->Done()) return std::nullopt;
  return playback->_replay->frames[playback->_frame];
}

void DrivePlayback::Begin(CarController& car, std::shared_ptr<const DriveReplay> replay) {
  _car = &car;
  _replay = std::move(replay);
  // The drive goes on from the recorded clocks, whatever the start before it took.
  engine::Runtime::Get().SetClock(_replay->clock);
  car.MovementControl = this;
  car.BeforeStep = [this] { BeforeStep(); };
  gCurrent = this;
}

void DrivePlayback::Update() {
  CarController* car = _car.Get();
  if (car) car->MovementControl = this;
  if (Done()) return;
  // The driver's buttons pressed in this frame; the replay's runner does what came between frames.
  const auto& actions = _replay->actions;
  for (; _nextAction < actions.size() && actions[_nextAction].frame <= _frame; ++_nextAction) {
    const ReplayAction& action = actions[_nextAction];
    if (action.BetweenFrames() || action.frame != _frame || !car) continue;
    if (action.kind == ReplayAction::Kind::ResetHere) car->ResetOnCurrentPos();
    else if (auto* damage = car->GetComponent<VehicleDamageController>()) damage->TryRepair();
  }
  // The recorder counted this frame in its Update too.
  ++_frame;
}

void DrivePlayback::BeforeStep() {
  _input = _replay ? _replay->InputAt(_step) : ReplayInput{};
  ++_step;
  CarController* car = _car.Get();
  if (!car) return;
  car->MovementControl = this;  // whatever else took the wheel meanwhile
  // The assists as the driver had them switched at this step.
  car->Steer.ABS = _input.abs;
  if (car->EspActive() != _input.esp) car->EnableEsp(_input.esp);
  if (car->TyreGrip() != _input.tyreGrip) car->SwitchStiffness(_input.tyreGrip);
}

void DrivePlayback::FixedUpdate() {
  // A driver's reset comes after the car's step, where the driver's own step made it.
  if (!_replay || _step == 0) return;
  const auto& resets = _replay->resets;
  while (_nextReset < resets.size() && resets[_nextReset] < _step - 1) ++_nextReset;
  if (_nextReset < resets.size() && resets[_nextReset] == _step - 1) {
    ++_nextReset;
    if (CarController* car = _car.Get(); car && car->Resetter()) car->Resetter()->Reset();
  }
}

void DrivePlayback::OnDestroy() {
  if (CarController* car = _car.Get()) {
    if (car->MovementControl == this) car->MovementControl = nullptr;
    car->BeforeStep = nullptr;
  }
  if (gCurrent.Get() == this) gCurrent = nullptr;
}

}  // namespace game
