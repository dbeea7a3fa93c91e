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

struct JointSpringSettings {
  float _spring = 35000;
  float _damper = 4500;
  float _targetPosition = 0.5f;

  JointSpringSettings() = default;
  JointSpringSettings(float spring, float damper, float targetPosition)
      : _spring(spring), _damper(damper), _targetPosition(targetPosition) {}
  engine::JointSpring ToJointSpring() const { return {_spring, _damper, _targetPosition}; }

  void Visit(engine::Archive& a) {
    a.Field("_spring", _spring);
    a.Field("_damper", _damper);
    a.Field("_targetPosition", _targetPosition);
  }
};

struct WheelFrictionCurveSettings {
  float _extremumSlip = 0.4f;
  float _extremumValue = 1;
  float _asymptoteSlip = 0.8f;
  float _asymptoteValue = 0.5f;
  float _stiffness = 1;

  WheelFrictionCurveSettings() = default;
  explicit WheelFrictionCurveSettings(const engine::WheelFrictionCurve& curve)
      : _extremumSlip(curve.extremumSlip),
        _extremumValue(curve.extremumValue),
        _asymptoteSlip(curve.asymptoteSlip),
        _asymptoteValue(curve.asymptoteValue),
        _stiffness(curve.stiffness) {}
  engine::WheelFrictionCurve ToWheelFrictionCurve() const {
    return {_extremumSlip, _extremumValue, _asymptoteSlip, _asymptoteValue, _stiffness};
  }

  void Visit(engine::Archive& a) {
    a.Field("_extremumSlip", _extremumSlip);
    a.Field("_extremumValue", _extremumValue);
    a.Field("_asymptoteSlip", _asymptoteSlip);
    a.Field("_asymptoteValue", _asymptoteValue);
    a.Field("_stiffness", _stiffness);
  }
};

struct WheelPhysicsSettings {
  glm::vec3 _center{0.0f};
  float _mass = 20;
  float _wheelDampingRate = 0.25f;
  float _suspensionDistance = 0.3f;
  float _forceAppPointDistance = 0;
  JointSpringSettings _suspensionSpring;
  WheelFrictionCurveSettings _forwardFriction;
  WheelFrictionCurveSettings _sidewaysFriction{engine::WheelFrictionCurve{0.2f, 1.0f, 0.5f, 0.75f, 1.0f}};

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
