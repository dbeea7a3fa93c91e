/*
 * Moves a wheel set-up between a live collider and a plain value, in both directions, and loads
 * one from the settings assets. Construction reads, ApplyTo writes the same eight values, so a
 * captured set-up can be put back later.
 */
#include "game/vehicle/WheelPhysicsSettings.hpp"

#include "engine/core/Resources.hpp"
#include "engine/physics/WheelCollider.hpp"

namespace game {

WheelPhysicsSettings::WheelPhysicsSettings(const engine::WheelCollider& collider)
    : _center(collider.Center()),
      _mass(collider.Mass()),
      _wheelDampingRate(collider.WheelDampingRate()),
      _suspensionDistance(collider.SuspensionDistance()),
      _forceAppPointDistance(collider.ForceAppPointDistance()),
      _suspensionSpring(collider.SuspensionSpring()),
      _forwardFriction(collider.ForwardFriction()),
      _sidewaysFriction(collider.SidewaysFriction()) {}

// The radius is not among the values, so swapping set-ups leaves the wheel size alone. A value
// added to the constructor belongs here and in Visit too.
void WheelPhysicsSettings::ApplyTo(engine::WheelCollider& collider) const {
  collider.SetCenter(_center);
  collider.SetMass(_mass);
  collider.SetWheelDampingRate(_wheelDampingRate);
  collider.SetSuspensionDistance(_suspensionDistance);
  collider.SetForceAppPointDistance(_forceAppPointDistance);
  collider.SetSuspensionSpring(_suspensionSpring);
  collider.SetForwardFriction(_forwardFriction);
  collider.SetSidewaysFriction(_sidewaysFriction);
}

bool WheelPhysicsSettings::Load(std::string_view name, WheelPhysicsSettings& out) {
  return engine::Resources::LoadSettings(name, out);
}

}  // namespace game
