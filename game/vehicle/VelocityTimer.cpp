/*
 * Watches the throttle and the speed on every physics step and writes both the start and each
 * speed mark to the log.
 */
#include "game/vehicle/VelocityTimer.hpp"

#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

STREETLINE_COMPONENT(VelocityTimer);

bool VelocityTimer::AtSpeedMark(float kph) {
  // The window lies just above a multiple: 50.2 leaves 0.2 and counts, 49.9 leaves 49.9 and does
  // not.
  return std::fmod(kph, 50.0f) <= Error && static_cast<int>(kph) != 0;
}

void VelocityTimer::FixedUpdate() {
  if (!_carController) _carController = GetComponent<CarController>();
  if (!_carController) return;
  const float speed = _carController->SpeedInKph();
  const bool throttle = _carController->CurrentAcceleration() > 0;
  // Only a fresh press restarts the clock; holding the throttle keeps the first start time.
  if (throttle && !_state) {
    _startTime = engine::Time::FixedNow();
    engine::log::Error("start timer");
  }
  _state = throttle;
  if (AtSpeedMark(speed)) engine::log::Error("{0:.4f} -- {1}", speed, engine::Time::FixedNow() - _startTime);
}

}  // namespace game
