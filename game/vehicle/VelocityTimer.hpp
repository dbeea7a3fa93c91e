#pragma once
// A development aid on the player's car: logs the time since the throttle went
// down each time the speed passes a multiple of 50 km/h (the test mode adds it).
#include "engine/core/Component.hpp"

namespace game {

class CarController;

class VelocityTimer : public engine::Component {
 public:
  // How close to a multiple of 50 km/h a step must come to be logged.
  static constexpr float Error = 0.25f;
  // The speed is at 50, 100, 150... km/h within `Error` (never at 0).
  static bool AtSpeedMark(float kph);

  void FixedUpdate() override;

 private:
  CarController* _carController = nullptr;
  double _startTime = 0;
  bool _state = false;
};

}  // namespace game
