/*
 * Drives a race car along its path, slowing for turns and for cars ahead and shifting sideways to
 * overtake. A step advances the progress point, then sets pedals, side offset and steering, and
 * casts its rays last, so the driving works with hits from earlier steps. The front rays choose a
 * side and the distance to the car ahead; the rear ones tell when it is clear to return to the
 * path. Both sets run on their own timers and keep their results in between.
 */
#include "game/ai/RaceAIControl.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/IResetter.hpp"

namespace game {

STREETLINE_COMPONENT(RaceAIControl);

namespace {
constexpr glm::vec3 kUp{0, 1, 0};
}

void RaceAIControl::Initialize(AIPath* path) {
  Path = path;
  // Named in full to run the base start without this class's override. It also sets Car, which the
  // ray origins and the control block below need.
  PositioningAIControl::StartAI();
  const auto* race = dynamic_cast<const RaceAIConfigAsset*>(AIConfigAsset.get());
  RaceConfig = race ? race->RaceConfig : RaceAIConfig{};
  // Keeps a later StartAI from replacing the race settings and the ray origins.
  _raceConfigSet = true;
  PlaceRayOrigins();
  SetBlockedControl(true);
}

void RaceAIControl::StartAI() {
  PositioningAIControl::StartAI();
  if (!_raceConfigSet) {
    const auto* race = dynamic_cast<const RaceAIConfigAsset*>(AIConfigAsset.get());
    RaceConfig = race ? race->RaceConfig : RaceAIConfig{};
    PlaceRayOrigins();
  }
}

void RaceAIControl::SetBlockedControl(bool isBlocked) {
  if (Car) Car->SetBlockedControl(isBlocked);
}

// Index 0 is the left side and 1 the right, an order ChooseSideOffset relies on; index 2 of the
// main points is the middle, one metre beyond the nose. The additional points sit at the rear
// corners.
void RaceAIControl::PlaceRayOrigins() {
  if (!Car) return;
  const VehicleBounds& b = Car->Bounds();
  const float w = b.halfExtents.x, l = b.halfExtents.z, h = RaceConfig.HitPointHeight;
  MainHitPoints[0] = {-(RaceConfig.OffsetForMainHitPoints + w), h, l};
  MainHitPoints[1] = {RaceConfig.OffsetForMainHitPoints + w, h, l};
  MainHitPoints[2] = {b.center.x, h, l + 1};
  AdditionalHitPoints[0] = {-(w + RaceConfig.OffsetForAdditionalHitPoints), h, -l};
  AdditionalHitPoints[1] = {w + RaceConfig.OffsetForAdditionalHitPoints, h, -l};
}

void RaceAIControl::StepAI() {
  if (!Ready() || !Car) return;
  // Assigned on each step, so the handbrake lets go again whenever the path is not finished.
  _handBrake = Finished();
  if (_handBrake) {
    _horizontal = 0;
    SetVertical(0);
    return;
  }
  // Runs before the stuck check, so progress is kept up to date even while the car backs out.
  UpdateProgress();
  if (_stuck.Reverse) {
    _stuck.Step(Config, engine::Time::FixedDeltaTime, engine::Time::Now());
    return;
  }
  DriveForward();
  UpdateMainHits();
  UpdateAdditionalHits();
}

// Takes origin and direction in the car's space and ignores the car's own body. Callers store the
// returned flag beside the hit and read the distance only when the flag is true.
bool RaceAIControl::CastRay(const glm::vec3& localOrigin, const glm::vec3& localDirection, float length,
                            engine::RaycastHit& hit) {
  const engine::Transform& t = GetTransform();
  engine::QueryFilter filter;
  filter.layerMask = RaceConfig.ObstacleHitMask;
  if (engine::Rigidbody* rb = Car->RB()) filter.ignoreBody = rb->Body();
  return engine::PhysicsWorld::Of(*GetGameObject()->GetScene())
      .Raycast(t.TransformPoint(localOrigin), t.TransformDirection(localDirection), hit, length, filter);
}

void RaceAIControl::UpdateMainHits() {
  const double now = engine::Time::Now();
  if (now - LastMainHitsTime < RaceConfig.MainHitDellayTime) return;
  LastMainHitsTime = now;
  _aheadRB = nullptr;
  _distanceToAheadCollider = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < MainHitPoints.size(); ++i) {
    const glm::vec3& p = MainHitPoints[i];
    // A positive factor turns the side rays inwards: from x = -1 with a factor of 0.5 and a
    // distance of 20, the ray drifts 0.5 to the right over 20 ahead.
    const glm::vec3 direction =
        glm::normalize(glm::vec3(-p.x * RaceConfig.OffsetForMainHitDirections, 0, RaceConfig.ObstacleHitDistance));
    const float length = i == 2 ? RaceConfig.ObstacleHitDistance * 0.5f : RaceConfig.ObstacleHitDistance;
    MainHit[i] = CastRay(p, direction, length, MainHits[i]);
    // The nearest of the three hits wins, and its rigidbody may be null, in which case the speed
    // is not reduced for it.
    if (MainHit[i] && MainHits[i].distance < _distanceToAheadCollider) {
      _distanceToAheadCollider = MainHits[i].distance;
      _aheadRB = MainHits[i].rigidbody;
    }
  }
}

void RaceAIControl::UpdateAdditionalHits() {
  const double now = engine::Time::Now();
  if (now - LastAdditionalHitsTime < RaceConfig.AdditionalHitDellayTime) return;
  LastAdditionalHitsTime = now;
  // The rays start at the tail, so the car's whole length is added to reach as far past the nose
  // as the main ones: 20 for a car 4 long gives 24.
  const float length = RaceConfig.ObstacleHitDistance + Car->Bounds().halfExtents.z * 2;
  for (std::size_t i = 0; i < AdditionalHitPoints.size(); ++i)
    AdditionalHit[i] = CastRay(AdditionalHitPoints[i], {0, 0, 1}, length, AdditionalHits[i]);
}

void RaceAIControl::DriveForward() {
  AIPath* path = Path.Get();
  const float v = Car->SpeedInMps();
  const float p = ProgressDistance;
  TargetPoint = path->GetRoutePoint(p + Config.SpeedFactorToTargetPoint * v + Config.OffsetToTargetPoint);
  TurnPredictionPoint = path->GetRoutePoint(p + Config.SpeedFactorToTurnPrediction * v + Config.OffsetTurnPrediction);
  const float a = std::abs(AngleTo(TurnPredictionPoint.Position));
  const float f = std::min(std::abs(1 - a / Config.LookAngleSppedFactor), 1.0f);
  // With MinSpeed 5, a limit of 25 and f = 0.5 this gives 15.
  float s = std::clamp(Config.MinSpeed + f * (SpeedLimit - Config.MinSpeed), Config.MinSpeed, Config.MaxSpeed);
  if (_aheadRB) {
    const float u = glm::length(_aheadRB->Velocity());
    // Aggressiveness 0 settles at the other car's speed and 1 keeps the driver's own: u = 10, s =
    // 30 and 0.5 give 20.
    float e = u + (s - u) * std::clamp(RaceConfig.Aggressiveness, 0.0f, 1.0f);
    // The gap then relaxes that value towards s, starting at 2 metres: with a ray distance of 20,
    // a gap of 12 is halfway and turns 20 into 25.
    e = e + (s - e) * std::clamp((_distanceToAheadCollider - 2) / RaceConfig.ObstacleHitDistance, 0.0f, 1.0f);
    s = std::min(s, e);
  }
  // Standing still with a clear road the ratio is infinite: full throttle.
  const float wanted = std::min(SpeedLimit, s);
  SetVertical(std::clamp(PedalFor(wanted, v), -1.0f, 1.0f));
  // Has to follow the sampling of TargetPoint, whose overtaking zones bound the offset, and
  // precede the steering that uses it.
  ChooseSideOffset();
  // The direction is zero at the end of an open path; normalising it would give NaN, so the side
  // offset becomes zero instead.
  const glm::vec3 direction = glm::length(TargetPoint.Direction) > 0 ? glm::normalize(TargetPoint.Direction) : glm::vec3(0);
  // For a path along +z the cross product is (-1, 0, 0), so the minus sign makes a positive offset
  // point to +x, the right.
  _horizontalOffset = glm::cross(direction, kUp) * -CurrentHorizontalOffset;
  _horizontal = SteerFor(AngleTo(TargetPoint.Position + _horizontalOffset));
  CheckStuck();
}

void RaceAIControl::ChooseSideOffset() {
  float o = CurrentHorizontalOffset;
  const bool left = MainHit[0], right = MainHit[1], centre = MainHit[2];
  if (left && right) {
    bool pickRight;
    // Picks the side with more room: left hit at 6 and right hit at 10 goes right.
    if (Config.OffsetToTargetPoint != 0) pickRight = MainHits[0].distance < MainHits[1].distance;
    else pickRight = Random01() > 0.5f;
    o = pickRight ? TargetPoint.OvertakeZoneRight : -TargetPoint.OvertakeZoneLeft;
  } else if (left) {
    o = TargetPoint.OvertakeZoneRight;
  } else if (right) {
    o = -TargetPoint.OvertakeZoneLeft;
  } else if (centre) {
    // Stays on the side already taken, so the car does not swap sides in mid-pass; an offset of
    // zero counts as left.
    o = CurrentHorizontalOffset > 0 ? TargetPoint.OvertakeZoneRight : -TargetPoint.OvertakeZoneLeft;
  } else if ((!AdditionalHit[0] && CurrentHorizontalOffset > 0) || (!AdditionalHit[1] && CurrentHorizontalOffset < 0)) {
    // Returns to the path once the rear ray on the side being passed is clear: a car offset to the
    // right waits for the left ray.
    o = 0;
  }
  // The closer the car ahead, the quicker the sidestep: a gap of 5 with a ray distance of 20 gives
  // 0.75, against 0.2 with no car ahead.
  const float k = _aheadRB ? 1 - _distanceToAheadCollider / RaceConfig.ObstacleHitDistance : 0.2f;
  const float maxStep = std::abs(k * engine::Time::FixedDeltaTime * RaceConfig.ChangeHorizontalOffsetSpeed);
  CurrentHorizontalOffset += std::clamp(o - CurrentHorizontalOffset, -maxStep, maxStep);
  // Clamped again because the zones change along the path and may have narrowed since the last
  // step.
  CurrentHorizontalOffset = std::clamp(CurrentHorizontalOffset, -TargetPoint.OvertakeZoneLeft, TargetPoint.OvertakeZoneRight);
}

void RaceAIControl::CheckStuck() {
  const bool stalled = Vertical() > 0.1f && Car->SpeedInMps() < 1;
  // The driver's own Resetter takes precedence over the car's; with neither, the car stays where
  // it is.
  if (StepStuck(_stuck, stalled) == AIStuckReverse::Outcome::Reset)
    if (IResetter* resetter = Resetter ? Resetter : Car->Resetter()) resetter->Reset();
}

}  // namespace game
