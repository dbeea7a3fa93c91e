#pragma once
// A police driver: parked with the handbrake on until it sees its target
// (near enough, or straight ahead with nothing in between), then it chases
// the point where the target will be, for good.
#include <glm/vec3.hpp>

#include "engine/core/Object.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/ai/AIStuckReverse.hpp"
#include "game/ai/BaseAIControl.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class PursuitAIControl : public BaseAIControl {
 public:
  engine::Ref<engine::Rigidbody> TargetRB;
  PursuitAIConfig PursuitConfig;
  glm::vec3 TargetPoint{0.0f}, TurnPredictionPoint{0.0f};
  float VisibilityAreaIgnoreObstacleSqr = 0;
  AIStuckReverse Stuck;
  double LastHitTime = 0;
  float StartHitPointDistance = 0;
  engine::RaycastHit Hit;
  bool InPursuit = false;

  std::uint32_t ObstacleHitMask() const { return PursuitConfig.ObstacleHitMask; }
  float HitPointHeight() const { return PursuitConfig.HitPointHeight; }
  float VisibilityArea() const { return PursuitConfig.VisibilityArea; }
  float VisibilityAreaIgnoreObstacle() const { return PursuitConfig.VisibilityAreaIgnoreObstacle; }
  float HitDellayTime() const { return PursuitConfig.HitDellayTime; }

  void Visit(engine::Archive& a) override;

 protected:
  void StartAI() override;
  void StepAI() override;

 private:
  void DriveForward();
  void UpdateSight();

  std::string _settings;  // a settings asset by name ("AI/Police"), read at start
};

}  // namespace game
