/*
 * Drives a car along its path one fixed step at a time, using the handbrake in sharp turns. A step
 * first moves the progress point, then turns two look-ahead points on the path into pedals and
 * steering, and last casts a ray whose result limits the speed of the following step. While the
 * stuck helper is reversing, both the driving and the ray are skipped. The named settings have to
 * load before the base class starts, because the base otherwise takes the path's config.
 */
#include "game/ai/DriftAIControl.hpp"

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

STREETLINE_COMPONENT(DriftAIControl);

void DriftAIControl::Visit(engine::Archive& a) { a.Field("_settings", _settings); }

void DriftAIControl::StartAI() {
  if (!AIConfigAsset && !_settings.empty()) AIConfigAsset = DriftAIConfigAsset::Load(_settings);
  PositioningAIControl::StartAI();
  // The asset may have come from the path and be of another config type, in which case the drift
  // settings fall back to their defaults.
  const auto* drift = dynamic_cast<const DriftAIConfigAsset*>(AIConfigAsset.get());
  DriftConfig = drift ? drift->DriftConfig : DriftAIConfig{};
  if (Car) {
    const glm::vec3& half = Car->Bounds().halfExtents;
    StartPointDistance = std::max({half.x, half.y, half.z}) + 0.5f;
  }
}

void DriftAIControl::StepAI() {
  if (!Ready() || !Car) return;
  if (Finished()) {
    _handBrake = true;
    _horizontal = 0;
    SetVertical(0);
    return;
  }
  UpdateProgress();
  // The pedals and steering set when the reverse began stay in force until the helper ends it.
  if (Stuck.Reverse) {
    Stuck.Step(Config, engine::Time::FixedDeltaTime, engine::Time::Now());
    return;
  }
  DriveForward();
  UpdateRay();
}

void DriftAIControl::DriveForward() {
  AIPath* path = Path.Get();
  const float v = Car->SpeedInMps();
  const float p = ProgressDistance;
  _targetPoint = path->GetRoutePoint(p + Config.OffsetToTargetPoint + Config.SpeedFactorToTargetPoint * v);
  _turnPredictionPoint = path->GetRoutePoint(p + Config.OffsetTurnPrediction + Config.SpeedFactorToTurnPrediction * v);
  _targetPointResult = (_targetPoint.Position + _turnPredictionPoint.Position) * 0.5f;
  const float a = AngleTo(_targetPointResult);
  // The sharper the turn, the lower the speed: with a factor of 40, 10 degrees off the nose gives
  // 0.75 of the span between MinSpeed and MaxSpeed, and 40 degrees gives MinSpeed.
  const float f = std::min(std::abs(1 - std::abs(a) / Config.LookAngleSppedFactor), 1.0f);
  float s = std::clamp(Config.MinSpeed + (Config.MaxSpeed - Config.MinSpeed) * f, Config.MinSpeed, Config.MaxSpeed);
  if (AheadRB) {
    const float u = glm::length(AheadRB->Velocity());
    // Blends from the other car's speed at contact to the wanted speed at full ray length: u = 10,
    // s = 30 and half the distance give 20. The min below keeps a faster car ahead from raising
    // the speed.
    const float e = u + (s - u) * std::clamp(DistanceToAheadRB / DriftConfig.ObstacleHitDistance, 0.0f, 1.0f);
    s = std::min(s, e);
  }
  const float c = PedalFor(std::min(s, SpeedLimit), v);
  // Into a sharp turn not yet sliding the wrong way: the handbrake does the braking, never the pedal.
  if (std::abs(a) > Config.LookAngleSppedFactor && Car->VelocityAngle() < 15) {
    // PedalFor gives wanted / v - 1, so the handbrake needs a speed more than a tenth too high: at
    // 20 with 17 wanted, c is -0.15 and it locks.
    _handBrake = c < -0.1f;
    SetVertical(std::clamp(c, 0.0f, 1.0f));
  } else {
    _handBrake = false;
    SetVertical(std::clamp(c, -1.0f, 1.0f));
  }
  _horizontal = SteerFor(a);
  const bool stalled = v < 1 && Vertical() > 0.1f;
  switch (StepStuck(Stuck, stalled)) {
    case AIStuckReverse::Outcome::None: break;
    // A drift car backs out on the full brake pedal, whatever its throttle was.
    case AIStuckReverse::Outcome::StartReverse:
      _acceleration = 0;
      _brakeReverse = 1;
      break;
    case AIStuckReverse::Outcome::Reset: Car->ResetOnCurrentPos(); break;
  }
}

void DriftAIControl::UpdateRay() {
  const double now = engine::Time::Now();
  // Between casts the last result stays in use, so the reaction to a car ahead can lag by up to
  // this delay.
  if (now - LastMainHitTime < DriftConfig.HitDellayTime) return;
  AheadRB = nullptr;
  LastMainHitTime = now;
  DistanceToAheadRB = std::numeric_limits<float>::max();
  const engine::Transform& t = GetTransform();
  engine::Rigidbody* rb = Car->RB();
  glm::vec3 velocity = rb ? rb->Velocity() : glm::vec3(0.0f);
  const float speed = glm::length(velocity);
  velocity = speed > 1e-5f ? velocity / speed : glm::vec3(0.0f);
  // Between the nose and the way the car slides; not normalised, as the ray only needs its direction.
  const glm::vec3 d = (t.Forward() + velocity) * 0.5f;
  if (glm::length(d) < 1e-5f) return;
  const glm::vec3 origin = t.TransformPoint({0, DriftConfig.HitPointHeight, 0}) + d * StartPointDistance;
  engine::QueryFilter filter;
  filter.layerMask = DriftConfig.ObstacleHitMask;
  if (rb) filter.ignoreBody = rb->Body();
  const auto& world = engine::PhysicsWorld::Of(*GetGameObject()->GetScene());
  if (!world.Raycast(origin, glm::normalize(d), MainHit, DriftConfig.ObstacleHitDistance, filter)) return;
  DistanceToAheadRB = MainHit.distance;
  // A hit without a rigidbody leaves this null, and DriveForward then ignores the obstacle.
  AheadRB = MainHit.rigidbody;
}

}  // namespace game
