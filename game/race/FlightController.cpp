/*
 * Measures the player's jumps and settles them on touchdown. The vehicle's events drive it: a jump
 * stores the take-off point, Update measures the distance from there while airborne, and a
 * landing, roof landing or reset ends the flight in OnLanding. A flight counts only if its
 * progress was on screen by then.
 */
#include "game/race/FlightController.hpp"

#include <glm/geometric.hpp>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/race/JumpCheckPoint.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/RaceUi.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

// The handlers capture this, so the subscriptions must end before the object does; Release sees to
// that. A reset brings no distance, so it settles with the last one Update measured.
FlightController::FlightController(VehicleController& vehicle) : _vehicleController(&vehicle) {
  VehicleEvents& events = vehicle.GetVehicleEvents();
  _jump = events.onJump.Subscribe([this] {
    _jumpPos = _vehicleController->GetTransform().Position();
    _isGrounded = false;
  });
  _landing = events.onLanding.Subscribe([this](float distance) { OnLanding(distance); });
  _roofLanding = events.onRoofLanding.Subscribe([this](float distance) { OnLanding(distance); });
  _reset = events.onReset.Subscribe([this] { OnLanding(_progressM); });
}

FlightController::~FlightController() { Release(); }

RaceUi& FlightController::Ui() const { return RaceScene::Of(*_vehicleController->GetGameObject()->GetScene()).Ui(); }

void FlightController::Release() {
  _jump.Reset();
  _landing.Reset();
  _roofLanding.Reset();
  _reset.Reset();
}

void FlightController::SetCheckPoint(JumpCheckPoint* checkPoint) {
  _checkPoint = checkPoint;
  _hasCheckPoint = checkPoint != nullptr;
}

// Works on every fifth frame, so _progressM can trail the car by a few frames.
void FlightController::Update() {
  if (_isGrounded || engine::Time::FrameCount() % FramesInterval != 0) return;
  _progressM = glm::distance(_vehicleController->GetTransform().Position(), _jumpPos);
  if (_progressM >= ShowProgressThresholdM || _hasCheckPoint) Ui().ShowJumpProgress(_progressM);
}

void FlightController::OnLanding(float distance) {
  if (Ui().JumpProgressActive()) {
    Ui().HideJumpProgress();
    if (_hasCheckPoint) {
      // The ramp may be gone by now; then the jump ends without a reward.
      if (JumpCheckPoint* point = _checkPoint.Get()) point->OnLanding(distance);
      SetCheckPoint(nullptr);
    } else {
      // The cast drops the fraction: 25 m gives 12.5, which pays 12.
      const CommonReward reward{ItemType::Currency, 1, static_cast<std::int32_t>(distance * 0.5f)};
      Ui().ShowReward(reward);
      RewardsHelper::AddReward(reward);
    }
  }
  _isGrounded = true;
  _progressM = 0;
  _jumpPos = _vehicleController->GetTransform().Position();
}

}  // namespace game
