/*
 * Waits with the handbrake on until the target is sensed, then steers at where the target's own
 * velocity will carry it. A step drives first and looks afterwards, so a sighting takes effect on
 * the next step. InPursuit links the two halves: the sight test sets it and the driving reads it,
 * and once it is set the test returns at once. No path is involved, so the speed is bounded by the
 * config alone.
 */
#include "game/ai/PursuitAIControl.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

STREETLINE_COMPONENT(PursuitAIControl);

void PursuitAIControl::Visit(engine::Archive& a) {
  a.Field("_settings", _settings);
  a.Field("TargetRB", TargetRB);
}

void PursuitAIControl::StartAI() {
  // Has to come before the base start, so that the named asset is in place when the base runs.
  if (!AIConfigAsset && !_settings.empty()) AIConfigAsset = PursuitAIConfigAsset::Load(_settings);
  BaseAIControl::StartAI();
  const auto* pursuit = dynamic_cast<const PursuitAIConfigAsset*>(AIConfigAsset.get());
  PursuitConfig = pursuit ? pursuit->PursuitConfig : PursuitAIConfig{};
  // Squared once here, so the nearness test in UpdateSight needs no square root.
  VisibilityAreaIgnoreObstacleSqr = PursuitConfig.VisibilityAreaIgnoreObstacle * PursuitConfig.VisibilityAreaIgnoreObstacle;
  // Just outside the car's own box, whichever way the target lies.
  if (Car) {
    const glm::vec3& half = Car->Bounds().halfExtents;
    StartHitPointDistance = std::max({half.x, half.y, half.z}) + 0.1f;
  }
}

void PursuitAIControl::StepAI() {
  if (!Car) return;
  if (Stuck.Reverse) {
    Stuck.Step(Config, engine::Time::FixedDeltaTime, engine::Time::Now());
    return;
  }
  DriveForward();
  UpdateSight();
}

void PursuitAIControl::DriveForward() {
  engine::Rigidbody* target = TargetRB.Get();
  if (!InPursuit || !target) {
    _horizontal = 0;
    _handBrake = true;
    SetVertical(0);
    return;
  }
  _handBrake = false;
  const glm::vec3 p = target->Position(), velocity = target->Velocity();
  // The base settings' look-ahead offsets are seconds of the target's motion here.
  TargetPoint = p + velocity * Config.OffsetToTargetPoint + velocity * Config.SpeedFactorToTargetPoint;
  // The two points serve different ends: this one sets the speed through its angle, while
  // TargetPoint sets the steering.
  TurnPredictionPoint = p + velocity * Config.OffsetTurnPrediction + velocity * Config.SpeedFactorToTurnPrediction;
  const float v = Car->SpeedInMps();
  const float a1 = AngleTo(TurnPredictionPoint);
  const float f = std::min(std::abs(1 - std::abs(a1) / Config.LookAngleSppedFactor), 1.0f);
  float s = std::clamp(Config.MinSpeed + (Config.MaxSpeed - Config.MinSpeed) * f, Config.MinSpeed, Config.MaxSpeed);
  // A negative local z means the lead point is behind the car, so it drops to MinSpeed to come
  // round.
  if (GetTransform().InverseTransformPoint(TargetPoint).z < 0) s = Config.MinSpeed;
  SetVertical(std::clamp(PedalFor(s, v), -1.0f, 1.0f));
  _horizontal = SteerFor(AngleTo(TargetPoint));
  const bool stalled = v < 1 && Vertical() > 0.1f;
  // StartReverse needs no handling here, because StepStuck has already flipped the steering and
  // the pedals.
  if (StepStuck(Stuck, stalled) == AIStuckReverse::Outcome::Reset) Car->ResetOnCurrentPos();
}

void PursuitAIControl::UpdateSight() {
  engine::Rigidbody* target = TargetRB.Get();
  if (InPursuit || !target) return;
  const glm::vec3 from = GetTransform().Position();
  const glm::vec3 to = target->Position() - from;
  const float sqr = glm::dot(to, to);
  // Nearness counts in any direction, even behind or through a wall, and is tested on each step
  // without waiting for the ray delay.
  if (sqr <= VisibilityAreaIgnoreObstacleSqr) {
    InPursuit = true;
    return;
  }
  const double now = engine::Time::Now();
  if (now - LastHitTime < PursuitConfig.HitDellayTime) return;
  // Stamped before the facing test, so a target behind the car also uses up the delay before the
  // next look.
  LastHitTime = now;
  const float distance = std::sqrt(sqr);
  const glm::vec3 d = distance > 1e-5f ? to / distance : glm::vec3(0.0f);
  if (glm::dot(d, GetTransform().Forward()) <= 0) return;  // behind: not seen, and no ray needed
  const glm::vec3 origin = from + d * StartHitPointDistance + glm::vec3(0, PursuitConfig.HitPointHeight, 0);
  engine::QueryFilter filter;
  filter.layerMask = PursuitConfig.ObstacleHitMask;
  if (engine::Rigidbody* rb = Car->RB()) filter.ignoreBody = rb->Body();
  const auto& world = engine::PhysicsWorld::Of(*GetGameObject()->GetScene());
  // The first thing hit must be the target's own body: a wall or another car in between leaves the
  // pursuit off, as does a target beyond VisibilityArea.
  InPursuit = world.Raycast(origin, d, Hit, PursuitConfig.VisibilityArea, filter) && Hit.rigidbody == target;
}

}  // namespace game
