#pragma once
// Notices a car resting on its roof (upside down with something under the
// roof for more than a second) and raises the car's roof-landing event once
// per flight.
#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"

namespace game {

class VehicleController;

class OverturnDetector {
 public:
  static constexpr float LowerThreshold = 170.0f;
  static constexpr float UpperThreshold = 190.0f;
  static constexpr float TimeThreshold = 1.0f;
  static constexpr int FramesInterval = 5;

  explicit OverturnDetector(VehicleController& vehicle);
  void Update();
  void Release();
  bool EventWasRaised() const { return _eventWasRaised; }

 private:
  VehicleController* _vehicleController;
  glm::vec3 _jumpPos{0.0f};
  float _timer = 0;
  bool _eventWasRaised = false;
  engine::Subscription _jump, _landing;
};

}  // namespace game
