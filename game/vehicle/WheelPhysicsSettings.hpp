#pragma once
// A complete wheel-collider set-up, so the car can swap whole axles between
// normal and drift tyres. Drift set-ups are settings assets; the normal one
// is copied from the live collider when the wheel is installed.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Archive.hpp"
#include "engine/physics/WheelFrictionCurve.hpp"

namespace engine {
class WheelCollider;
}

namespace game {

struct WheelPhysicsSettings {
  glm::vec3 _center{0.0f};
  float _mass = 20;
  float _wheelDampingRate = 0.25f;
  float _suspensionDistance = 0.3f;
  float _forceAppPointDistance = 0;
  engine::JointSpring _suspensionSpring;
  engine::WheelFrictionCurve _forwardFriction;
  engine::WheelFrictionCurve _sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

  WheelPhysicsSettings() = default;
  explicit WheelPhysicsSettings(const engine::WheelCollider& collider);
  // Writes every value into the collider.
  void ApplyTo(engine::WheelCollider& collider) const;
  // content/settings/<name>.json; false (logged) when missing.
  static bool Load(std::string_view name, WheelPhysicsSettings& out);

  void Visit(engine::Archive& a) {
    a.Field("_center", _center);
    a.Field("_mass", _mass);
    a.Field("_wheelDampingRate", _wheelDampingRate);
    a.Field("_suspensionDistance", _suspensionDistance);
    a.Field("_forceAppPointDistance", _forceAppPointDistance);
    a.Field("_suspensionSpring", _suspensionSpring);
    a.Field("_forwardFriction", _forwardFriction);
    a.Field("_sidewaysFriction", _sidewaysFriction);
  }
};

}  // namespace game
