#pragma once
// A show-off driver for open ground: follows its AIPath, steers at a point
// midway between its two look-ahead points and throws the car sideways into
// sharp turns with the handbrake. One ray ahead slows it behind a moving car.
#include <limits>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.hpp"
#include "game/ai/AIStuckReverse.hpp"
#include "game/ai/PositioningAIControl.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class DriftAIControl : public PositioningAIControl {
 public:
  DriftAIConfig DriftConfig;
  AIStuckReverse Stuck;
  engine::Rigidbody* AheadRB = nullptr;
  float DistanceToAheadRB = std::numeric_limits<float>::max();
  engine::RaycastHit MainHit;
  double LastMainHitTime = 0;
  float StartPointDistance = 0;

  const glm::vec3& TargetPointResult() const { return _targetPointResult; }
  const AIPath::RoutePoint& TargetPoint() const { return _targetPoint; }
  const AIPath::RoutePoint& TurnPredictionPoint() const { return _turnPredictionPoint; }
  float ObstacleHitDistance() const { return DriftConfig.ObstacleHitDistance; }
  float HitPointHeight() const { return DriftConfig.HitPointHeight; }
  std::uint32_t ObstacleHitMask() const { return DriftConfig.ObstacleHitMask; }
  float HitDellayTime() const { return DriftConfig.HitDellayTime; }

  void Visit(engine::Archive& a) override;

 protected:
  void StartAI() override;
  void StepAI() override;

 private:
  void DriveForward();
  void UpdateRay();

  std::string _settings;  // a settings asset by name ("AI/Drift"), read at start
  glm::vec3 _targetPointResult{0.0f};
  AIPath::RoutePoint _targetPoint, _turnPredictionPoint;
};

}  // namespace game
