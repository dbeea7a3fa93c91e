/*
 * Turns race events into a hold on one car: prepare blocks its controls, sets the launch state and
 * tries a repair, while start and leave both lift the block and the launch state.
 */
#include "game/race/RaceSupport.hpp"

#include "game/race/RaceController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/VehicleDamageController.hpp"

namespace game {

RaceSupport::RaceSupport(CarController* car) : _carController(car) {
  RaceEvents& events = RaceController::Events();
  _prepare = events.onPrepare.Subscribe([this](RaceController&) { Prepare(); });
  _start = events.onStart.Subscribe([this](RaceController&) { Go(); });
  _leave = events.onLeave.Subscribe([this](RaceController&) { Go(); });
}

// Drops the subscriptions without touching the car, so after a release between prepare and start
// this class no longer unblocks it.
void RaceSupport::Release() {
  _prepare.Reset();
  _start.Reset();
  _leave.Reset();
}

void RaceSupport::Prepare() {
  if (!_carController) return;
  _carController->SetBlockedControl(true);
  _carController->ChangeLaunchState(true);
  // Every start, retry and restart is on an undamaged car.
  if (auto* damage = _carController->GetComponent<VehicleDamageController>()) damage->TryRepair();
}

void RaceSupport::Go() {
  if (!_carController) return;
  _carController->SetBlockedControl(false);
  _carController->ChangeLaunchState(false);
}

}  // namespace game
