#pragma once
// The race bot: follows the race's path at a speed set by the path's limits
// and the sharpness of the coming turn, slows behind a car ahead, moves
// sideways inside the path's corridor to pass, and backs out or resets itself
// when stuck. It never looks at where the player is.
#include <array>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.hpp"
#include "game/ai/AIStuckReverse.hpp"
#include "game/ai/PositioningAIControl.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class IResetter;

class RaceAIControl : public PositioningAIControl {
 public:
  RaceAIConfig RaceConfig;
  AIPath::RoutePoint TargetPoint, TurnPredictionPoint;
  float CurrentHorizontalOffset = 0;  // metres right of the path
  // How a stuck bot is put back; without one, the car's own (the race's way points while racing).
  IResetter* Resetter = nullptr;

  // Called by the spawner right after adding the driver: follows `path`, blocked until released.
  void Initialize(AIPath* path);
  void SetBlockedControl(bool isBlocked);

  // Diagnostics for scenarios: how often the driver reversed and reset itself.
  int ReverseCount() const { return _stuck.ReverseCount; }
  int ResetCount() const { return _stuck.ResetCount; }
  bool IsReversing() const { return _stuck.Reverse; }

  std::array<engine::RaycastHit, 3> MainHits{};
  std::array<bool, 3> MainHit{};
  std::array<engine::RaycastHit, 2> AdditionalHits{};
  std::array<bool, 2> AdditionalHit{};
  std::array<glm::vec3, 3> MainHitPoints{};
  std::array<glm::vec3, 2> AdditionalHitPoints{};
  double LastMainHitsTime = -1e9, LastAdditionalHitsTime = -1e9;

 protected:
  void StartAI() override;
  void StepAI() override;

 private:
  void PlaceRayOrigins();
  void UpdateMainHits();
  void UpdateAdditionalHits();
  void DriveForward();
  void ChooseSideOffset();
  void CheckStuck();
  bool CastRay(const glm::vec3& localOrigin, const glm::vec3& localDirection, float length, engine::RaycastHit& hit);

  engine::Rigidbody* _aheadRB = nullptr;
  glm::vec3 _horizontalOffset{0.0f};
  float _distanceToAheadCollider = 0;
  AIStuckReverse _stuck;
  bool _raceConfigSet = false;
};

}  // namespace game
