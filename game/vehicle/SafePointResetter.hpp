#pragma once
// Remembers the last safe spot on a road the car drove through at speed, and
// puts the car back there.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Routine.hpp"
#include "game/vehicle/IResetter.hpp"

namespace game {

class VehicleController;

class SafePointResetter final : public IResetter {
 public:
  static constexpr float UpdateInterval = 2.0f;
  static constexpr float ThresholdSpeedInKph = 50.0f;
  static constexpr float ThresholdSqrDistanceBetweenPoints = 100.0f;

  explicit SafePointResetter(VehicleController& vehicle);
  void Reset() override;
  // One step per frame (the routine on the car calls it).
  void Step(float frameTime);
  const glm::vec3& ResetPosition() const { return _curResetPos; }

 private:
  void TryUpdatePoint();
  VehicleController* _vehicleController;
  glm::vec3 _curResetPos{0.0f};
  glm::quat _curResetRot{1, 0, 0, 0};
  float _timer = 0;
};

}  // namespace game
