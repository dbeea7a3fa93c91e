/*
 * Turns one suspension cast per physics step into a spring load and a tyre force on the car.
 * OnEnable registers the component as a step listener of the world; PrePhysicsStep then casts from
 * the mount, derives the load and tyre axes, passes them to SolveTyre and applies the resulting
 * force to the car and to a dynamic ground body. Spin and stuck distances carry over between
 * steps. A missed cast goes to StepInAir, which drops the contact but keeps the wheel turning.
 */
#include "engine/physics/WheelCollider.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelTyreSolver.hpp"

namespace engine {

STREETLINE_COMPONENT(WheelCollider);

namespace {

constexpr float kStandardGravity = 9.81f;

struct Mount {
  glm::vec3 point;
  glm::vec3 up;
  glm::vec3 forward;
  glm::quat rotation;
};

// The axes come from the rotation alone, so the object's scale does not stretch them.
Mount MountOf(const Transform& t, const glm::vec3& center) {
  const glm::quat rotation = t.Rotation();
  return {t.TransformPoint(center), rotation * glm::vec3(0, 1, 0), rotation * glm::vec3(0, 0, 1), rotation};
}

}  // namespace

// Torques, steering, spin and the sub-step settings are not archived, so they have to be set again
// after loading.
void WheelCollider::Visit(Archive& a) {
  a.Field("_center", _center);
  a.Field("_radius", _radius);
  a.Field("_mass", _mass);
  a.Field("_wheelDampingRate", _wheelDampingRate);
  a.Field("_suspensionDistance", _suspensionDistance);
  a.Field("_forceAppPointDistance", _forceAppPointDistance);
  a.Field("_suspensionSpring", _suspensionSpring);
  a.Field("_forwardFriction", _forwardFriction);
  a.Field("_sidewaysFriction", _sidewaysFriction);
  a.Field("_useSphereCast", _useSphereCast);
}

// Both counts are kept at 1 or more because the step is divided by them.
void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
  _speedThreshold = speedThreshold;
  _stepsBelow = std::max(stepsBelow, 1);
  _stepsAbove = std::max(stepsAbove, 1);
}

// A speed equal to the threshold takes the upper count: with the defaults, 39.9 m/s gives 13
// sub-steps and 40 m/s gives 8.
int WheelCollider::SubStepsFor(float speed) const { return speed < _speedThreshold ? _stepsBelow : _stepsAbove; }

float WheelCollider::Rpm() const { return _angularVelocity * 60.0f / (2.0f * 3.14159265f); }

// _hit keeps the last contact after the wheel lifts off, so _grounded decides; on false the
// caller's hit is left untouched.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!_grounded) return false;
  hit = _hit;
  return true;
}

// Without travel the result is 0 instead of a division by zero. An extension of 0.1 over 0.3 gives
// about 0.67.
float WheelCollider::Compression() const {
  return _suspensionDistance > 0.0f ? std::clamp(1.0f - _extension / _suspensionDistance, 0.0f, 1.0f) : 0.0f;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const Mount mount = MountOf(GetTransform(), _center);
  position = mount.point - mount.up * _extension;
  // Spin is applied first, about the wheel's own axle, and steer then turns that axle; swapped,
  // the axle would not follow the steering.
  rotation = mount.rotation * glm::angleAxis(glm::radians(_steerAngle), glm::vec3(0, 1, 0)) *
             glm::angleAxis(_spinAngle, glm::vec3(1, 0, 0));
}

// A missing Rigidbody only warns here; PrePhysicsStep then returns early. The wheel starts fully
// extended and ungrounded until a step finds ground.
void WheelCollider::OnEnable() {
  _rigidbody = GetComponentInParent<Rigidbody>();
  if (!_rigidbody) log::Warning("[WheelCollider::OnEnable] {0} has no Rigidbody above it", GetGameObject()->Name());
  _world = &PhysicsWorld::Of(*GetGameObject()->GetScene());
  _world->AddStepListener(this);
  _extension = _suspensionDistance;
  _grounded = false;
}

void WheelCollider::OnDisable() {
  if (_world) _world->RemoveStepListener(this);
  _world = nullptr;
  _grounded = false;
}

// Leaving load at 0 makes SolveTyre skip the tyre forces, so only motor, damping and brake act on
// the spin. The stuck distances are cleared so that a landing wheel is not pulled towards its old
// contact.
void WheelCollider::StepInAir(float dt) {
  _grounded = false;
  _stuckForward = _stuckSideways = 0.0f;
  _extension = _suspensionDistance;
  TyreState s;
  s.dt = dt;
  // A lost wheel has radius 0; the floor keeps its inertia above zero for a positive mass.
  s.radius = std::max(_radius, 0.01f);
  s.inertia = 0.5f * _mass * s.radius * s.radius;
  s.dampingRate = _wheelDampingRate;
  s.motorTorque = _motorTorque;
  s.brakeTorque = _brakeTorque;
  _angularVelocity = SolveTyre(s, _angularVelocity).angularVelocity;
  _spinAngle = std::fmod(_spinAngle + _angularVelocity * dt, 2.0f * 3.14159265f);
}

void WheelCollider::PrePhysicsStep(float dt) {
  Rigidbody* rigidbody = _rigidbody.Get();
  PhysicsBody* body = rigidbody ? rigidbody->Body() : nullptr;
  if (!body || !_world || !Enabled()) return;
  if (_radius <= 0.0f) {
    StepInAir(dt);
    return;
  }
  // A parked car asleep stays as it is until something drives it.
  if (body->IsSleeping()) {
    // Only motor torque wakes the car; steering or braking does not. Returning here leaves the
    // previous grounded state and hit in place.
    if (_motorTorque == 0.0f) return;
    body->WakeUp();
  }

  const Mount mount = MountOf(GetTransform(), _center);
  QueryFilter filter;
  filter.ignoreBody = body;
  filter.layerMask = _world->Layers().MaskFor(GetGameObject()->Layer());
  RaycastHit ray;
  const float travel = std::max(_suspensionDistance, 0.0f);
  float extension;
  if (_useSphereCast) {
    if (!_world->SphereCast(mount.point, _radius, -mount.up, ray, travel, filter)) return StepInAir(dt);
    extension = ray.distance;
  } else {
    if (!_world->RaycastNearBody(*body, mount.point, -mount.up, ray, travel + _radius, filter)) return StepInAir(dt);
    // The ray starts at the wheel centre's mount and must also cover the radius: with travel 0.3
    // and radius 0.5 it reaches 0.8, and a hit at 0.6 means extension 0.1. A sphere's distance is
    // already the centre's path.
    extension = ray.distance - _radius;
  }
  _extension = std::clamp(extension, 0.0f, travel);
  _grounded = true;

  const glm::vec3 groundVelocity =
      ray.body && ray.body->Type() != BodyType::Static ? ray.body->GetPointVelocity(ray.point) : glm::vec3(0.0f);
  const glm::vec3 velocity = body->GetPointVelocity(ray.point) - groundVelocity;
  const float compression = travel - _extension;
  // With target 0.5 and travel 0.3, rest is 0.15; a compression of 0.2 then gives 35000 * 0.05 =
  // 1750 N before damping. The clamp below keeps the suspension from pulling the car down.
  const float rest = (1.0f - _suspensionSpring.targetPosition) * travel;
  const float compressionSpeed = -glm::dot(velocity, mount.up);
  const float load =
      std::max(_suspensionSpring.spring * (compression - rest) + _suspensionSpring.damper * compressionSpeed, 0.0f);

  const glm::vec3 steered = glm::angleAxis(glm::radians(_steerAngle), mount.up) * mount.forward;
  glm::vec3 forward = steered - ray.normal * glm::dot(steered, ray.normal);
  // If the steered axis is almost parallel to the normal, its projection is too short to
  // normalize, so the mount's forward is used.
  forward = glm::dot(forward, forward) > 1e-8f ? glm::normalize(forward) : mount.forward;
  const glm::vec3 sideways = glm::cross(ray.normal, forward);

  const float gravity = glm::length(_world->Gravity());
  TyreState s;
  s.dt = dt;
  s.subSteps = SubStepsFor(glm::length(body->Velocity()));
  s.radius = _radius;
  s.inertia = 0.5f * _mass * _radius * _radius;
  s.dampingRate = _wheelDampingRate;
  s.motorTorque = _motorTorque;
  s.brakeTorque = _brakeTorque;
  s.load = load;
  // Near-zero world gravity would make the carried mass explode, so standard gravity replaces it.
  s.loadMass = load / (gravity > 0.1f ? gravity : kStandardGravity);
  s.forwardSpeed = glm::dot(velocity, forward);
  s.sidewaysSpeed = glm::dot(velocity, sideways);
  s.forward = &_forwardFriction;
  s.sideways = &_sidewaysFriction;
  s.stuckForward = _stuckForward;
  s.stuckSideways = _stuckSideways;
  const TyreResult tyre = SolveTyre(s, _angularVelocity);
  _angularVelocity = tyre.angularVelocity;
  // Zero comes back when the tyre slid, which forgets the old sticking point.
  _stuckForward = tyre.stuckForward;
  _stuckSideways = tyre.stuckSideways;
  // Wrapping keeps the angle small, so float precision does not fade as the wheel rolls on.
  _spinAngle = std::fmod(_spinAngle + _angularVelocity * dt, 2.0f * 3.14159265f);

  const glm::vec3 force = mount.up * load + forward * tyre.forwardForce + sideways * tyre.sidewaysForce;
  body->AddForceAtPosition(force, ray.point + mount.up * _forceAppPointDistance);
  if (ray.body && ray.body->Type() == BodyType::Dynamic) ray.body->AddForceAtPosition(-force, ray.point);

  _hit.point = ray.point;
  _hit.normal = ray.normal;
  _hit.forwardDir = forward;
  _hit.sidewaysDir = sideways;
  _hit.force = load;
  _hit.forwardSlip = tyre.forwardSlip;
  _hit.sidewaysSlip = tyre.sidewaysSlip;
  _hit.collider = ray.collider;
  _hit.layer = ray.layer;
}

}  // namespace engine
