/*
 * Adds up driven, drifted and jumped metres from position samples and landing events, and pays for
 * a drift once it has ended. Driving is measured in straight lines between samples, so bends
 * within an interval are cut short. A drift stays open through short breaks: the closing check
 * runs after a delay and gives up if the car is drifting again.
 */
#include "game/race/SessionStatistics.hpp"

#include <glm/geometric.hpp>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/foundation/RoutineExtender.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/RaceUi.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

SessionStatistics::SessionStatistics(VehicleController& vehicle) : _vehicleController(&vehicle) {
  _drivePreviousPos = _driftPreviousPos = vehicle.GetTransform().Position();
  _landing = vehicle.GetVehicleEvents().onLanding.Subscribe([this](float distance) { _jumpProgressM += distance; });
}

RaceUi& SessionStatistics::Ui() const { return RaceScene::Of(*_vehicleController->GetGameObject()->GetScene()).Ui(); }

void SessionStatistics::Update() {
  SampleDrive();
  SampleDrift();
}

void SessionStatistics::SampleDrive() {
  if (engine::Time::FrameCount() % DriveFramesInterval != 0) return;
  const glm::vec3 position = _vehicleController->GetTransform().Position();
  _driveProgressM += glm::distance(_drivePreviousPos, position);
  _drivePreviousPos = position;
}

void SessionStatistics::SampleDrift() {
  if (engine::Time::FrameCount() % DriftFramesInterval != 0) return;
  const glm::vec3 position = _vehicleController->GetTransform().Position();
  if (_vehicleController->IsDriftNow()) {
    // The first sample of a drift only sets the starting position, so the way driven before it is
    // not counted.
    if (!_alreadyIn) {
      _driftPreviousPos = position;
      _alreadyIn = true;
      return;
    }
    const float d = glm::distance(_driftPreviousPos, position);
    _driftPreviousPos = position;
    _driftProgressM += d;
    _currentProgress += d;
    if (_currentProgress > DriftDistanceThreshold) Ui().ShowDriftProgress(_currentProgress);
  } else if (_alreadyIn) {
    // Every sample until a close takes effect schedules one; the first that finds no drift closes it.
    engine::Ref<VehicleController> car(_vehicleController);
    // The car reference is tested when the delay ends, so nothing is closed for a car that has
    // gone.
    RoutineExtender::WaitForSecondsRealtime(*_vehicleController, DriftDelayBetweenReset, [this, car] {
      if (car) CloseDrift();
    });
  }
}

void SessionStatistics::CloseDrift() {
  if (_vehicleController->IsDriftNow()) return;
  // Payment hangs on the counter being on screen, and the cast drops fractions: 7 m gives 3.5,
  // paid as 3.
  if (Ui().DriftProgressActive()) {
    Ui().HideDriftProgress();
    const CommonReward reward{ItemType::Currency, 1, static_cast<std::int32_t>(_currentProgress * 0.5f)};
    RewardsHelper::AddReward(reward);
    Ui().ShowReward(reward);
  }
  // Short drifts reach this too, so their metres don't carry over into the next drift.
  _currentProgress = 0;
  _alreadyIn = false;
}

}  // namespace game
