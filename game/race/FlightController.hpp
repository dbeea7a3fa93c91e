#pragma once
// The player's air time: shows the jump distance from 20 m of flight (at once
// over a jump ramp) and, on landing, hands the jump to the ramp it left or
// pays half a coin per metre.
#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace game {

class JumpCheckPoint;
class RaceUi;
class VehicleController;

class FlightController {
 public:
  static constexpr float ShowProgressThresholdM = 20.0f;
  static constexpr int FramesInterval = 5;

  explicit FlightController(VehicleController& vehicle);
  ~FlightController();

  void Update();
  void SetCheckPoint(JumpCheckPoint* checkPoint);
  void Release();

  bool IsGrounded() const { return _isGrounded; }
  float ProgressM() const { return _progressM; }

 private:
  void OnLanding(float distance);
  RaceUi& Ui() const;

  VehicleController* _vehicleController;
  engine::Ref<JumpCheckPoint> _checkPoint;
  glm::vec3 _jumpPos{0.0f};
  float _progressM = 0;
  bool _isGrounded = true;
  bool _hasCheckPoint = false;
  engine::Subscription _jump, _landing, _roofLanding, _reset;
};

}  // namespace game
