/*
 * Glides a target object from its present local pose to one of the stored camera points. Move
 * looks the point up, stops the glide under way and starts a new routine, which blends position
 * and rotation once per frame until the time is up.
 */
#include "game/screens/lobby/CameraMover.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace game {

STREETLINE_COMPONENT(CameraMover);

void CameraMover::CameraPoint::Visit(engine::Archive& a) {
  a.Field("Type", Type);
  a.Field("LocalPosition", LocalPosition);
  a.Field("LocalEulerAngles", LocalEulerAngles);
}

void CameraMover::Visit(engine::Archive& a) {
  a.Field("_target", _target);
  a.Field("_cameraPoints", _cameraPoints);
}

const CameraMover::CameraPoint* CameraMover::FindPoint(CameraPointType point) const {
  // The first match wins if a type is listed twice. The result points into _cameraPoints and is
  // valid only while that list is unchanged.
  const auto found = std::find_if(_cameraPoints.begin(), _cameraPoints.end(),
                                  [point](const CameraPoint& p) { return p.Type == point; });
  return found == _cameraPoints.end() ? nullptr : &*found;
}

void CameraMover::Move(CameraPointType point) {
  const CameraPoint* found = FindPoint(point);
  if (!found || !_target) {
    engine::log::Warning("[CameraMover::Move] No camera point '{0}'", engine::EnumToName(point));
    return;
  }
  // Two glides at once would both write the same transform. The new one starts from wherever the
  // old one stopped, so there is no jump.
  StopRoutine(_moving);
  _moving = StartRoutine(MoveRoutine(*found));
}

// The point is taken by value because the routine outlives the call that started it.
engine::Routine CameraMover::MoveRoutine(CameraPoint point) {
  engine::Transform& rig = _target->GetTransform();
  const glm::vec3 fromPosition = rig.LocalPosition();
  const glm::quat fromRotation = rig.LocalRotation();
  const glm::quat toRotation = engine::QuatFromEuler(point.LocalEulerAngles);
  for (float elapsed = 0;;) {
    // Unscaled time keeps the glide going at the same pace when game time is slowed or stopped.
    elapsed += engine::Time::UnscaledDeltaTime();
    // With frames of 0.08 s, t runs 0.4, 0.8 and then 1.2 cut to 1, so the last step lands exactly
    // on the point.
    const float t = std::clamp(elapsed / MoveSeconds, 0.0f, 1.0f);
    // The target may be destroyed between frames, which would leave rig dangling, so this comes
    // before each use of it.
    if (!_target) co_return;
    rig.SetLocalPosition(glm::mix(fromPosition, point.LocalPosition, t));
    rig.SetLocalRotation(glm::slerp(fromRotation, toRotation, t));
    if (t >= 1) co_return;
    co_await engine::NextFrame{};
  }
}

}  // namespace game
