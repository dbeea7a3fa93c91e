/*
 * Finds how far the camera can sit from a start point before something blocks it, and eases a
 * target transform to that distance. Init takes the rest distance and cast direction from the
 * scene placement, Measure casts along that direction, and LateUpdate turns the result into a
 * local z offset. Reinit and ChangePreferredDistance run as routines that alter the same distances
 * LateUpdate reads, so a restart stops the earlier run first.
 */
#include "game/camera/CameraDistanceRaycaster.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace game {

STREETLINE_COMPONENT(CameraDistanceRaycaster);

void CameraDistanceRaycaster::Visit(engine::Archive& a) {
  a.Field("_target", _target);
  a.Field("_startRaycastPoint", _startRaycastPoint);
  a.Field("_castType", _castType);
  a.Field("_layerMask", _layerMask);
  a.Field("_minDistanceFromObstacles", _minDistanceFromObstacles);
  a.Field("_smoothCoeffTo", _smoothCoeffTo);
  a.Field("_smoothCoeffFrom", _smoothCoeffFrom);
  a.Field("_spherecastRadius", _spherecastRadius);
}

void CameraDistanceRaycaster::Start() { Init(); }

void CameraDistanceRaycaster::Init() {
  if (!_target || !_startRaycastPoint) return;
  engine::Transform& target = _target->GetTransform();
  const glm::vec3 v = target.Position() - _startRaycastPoint->GetTransform().Position();
  const float length = glm::length(v);
  _defaultDistance = _preferredDistance = _currentDistance = length;
  // Kept in the target's own space so the cast turns with the target. When the two points coincide
  // the zero vector avoids a division by zero, and Measure then reports the preferred distance
  // without casting.
  _localCastDirection = length > 1e-5f ? target.InverseTransformDirection(v / length) : glm::vec3(0.0f);
}

float CameraDistanceRaycaster::Measure() const {
  const glm::vec3 direction = _target->GetTransform().TransformDirection(_localCastDirection);
  if (glm::dot(direction, direction) < 1e-10f) return _preferredDistance;
  const glm::vec3 origin = _startRaycastPoint->GetTransform().Position();
  auto& world = engine::PhysicsWorld::Of(*GetGameObject()->GetScene());
  engine::QueryFilter filter;
  filter.layerMask = _layerMask;
  filter.ignoreBody = _ignored ? _ignored->Body() : nullptr;
  engine::RaycastHit hit;
  if (_castType == CastType::Sphere) {
    if (world.SphereCast(origin, _spherecastRadius, glm::normalize(direction), hit, _preferredDistance, filter))
      return hit.distance;
    return _preferredDistance;
  }
  // The ray reaches past the preferred distance by the margin, so a wall just behind the camera
  // still counts. With 6 preferred and a 0.1 margin, a hit at 6.05 gives 5.95; a hit at 0.05 would
  // go negative, so the raw 0.05 is returned.
  if (world.Raycast(origin, glm::normalize(direction), hit, _preferredDistance + _minDistanceFromObstacles, filter)) {
    const float d = hit.distance - _minDistanceFromObstacles;
    return d < 0 ? hit.distance : d;
  }
  return _preferredDistance;
}

void CameraDistanceRaycaster::LateUpdate() {
  if (!_active || !_target || !_startRaycastPoint) return;
  const float d = Measure();
  const float coeff = d > _currentDistance ? _smoothCoeffFrom : _smoothCoeffTo;
  // Clamping the step to 1 prevents overshoot on long frames. At 0.01 s, a coefficient of 100
  // closes the whole gap and 25 closes a quarter.
  _currentDistance += (d - _currentDistance) * std::clamp(coeff * engine::Time::DeltaTime(), 0.0f, 1.0f);
  _target->GetTransform().SetLocalPosition({0, 0, _preferredDistance - _currentDistance});
}

void CameraDistanceRaycaster::Reinit() {
  _waiting.Stop();
  _waiting = StartRoutine(ReinitRoutine());
}

engine::Routine CameraDistanceRaycaster::ReinitRoutine() {
  // Wait for the camera to reach its new preset placement before measuring it again.
  _active = false;
  co_await engine::WaitForSeconds{1.0f};
  _active = true;
  Init();
}

void CameraDistanceRaycaster::ChangePreferredDistance(float newDistance) {
  _moving.Stop();
  _moving = StartRoutine(MovePreferred(newDistance));
}

void CameraDistanceRaycaster::ResetDefaultDistance() { ChangePreferredDistance(_defaultDistance); }

engine::Routine CameraDistanceRaycaster::MovePreferred(float to) {
  // Starting from the present value lets a move that replaces another continue without a jump.
  const float from = _preferredDistance;
  for (float t = 0; t < 1;) {
    t = std::min(1.0f, t + engine::Time::DeltaTime() / 0.5f);
    // Smoothstep over half a second: a quarter of the way through, about 0.16 of the change is
    // done.
    _preferredDistance = from + (to - from) * (t * t * (3 - 2 * t));
    co_await engine::NextFrame{};
  }
}

}  // namespace game
