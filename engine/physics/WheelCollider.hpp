#pragma once
// One wheel of a car: a suspension cast against the world and a tyre model
// that pushes the car's Rigidbody. It sits on an object below the car's
// Rigidbody; the object's up axis is the suspension axis and its forward axis
// (+Z) the rolling direction at zero steer. Runs inside each physics step,
// before Bullet simulates.
//
// Units: metres, kilograms, seconds, newtons; torques N*m; steerAngle in
// degrees (positive turns the wheel to the right, +X); rpm revolutions per
// minute; slips are dimensionless.
//
// Suspension. A ray (or a sphere of the wheel's radius) is cast from the
// mount point C = object * center down the object's -up, over
// suspensionDistance d (+ radius r for the ray); the car's own body is never
// hit. The hit gives the extension e in [0, d] (the wheel centre sits at
// C - up * e) and the compression x = d - e. The spring rests at
// x0 = (1 - targetPosition) * d, so
//     load N = max(0, spring * (x - x0) + damper * dx/dt)      [N]
// with dx/dt = -(v_car(contact) - v_ground(contact)) . up. N pushes the car
// along up; N is the ground hit's force.
//
// Tyre frame. forwardDir = the steered forward axis projected on the ground
// plane, sidewaysDir = normal x forwardDir (the wheel's right). At the
// contact, v = v_car - v_ground; v_long = v . forwardDir, v_lat = v . sidewaysDir.
//
// Spin and forward force (sub-stepped: h = dt / n, n = stepsBelow under
// speedThreshold m/s of car speed, else stepsAbove). Wheel inertia
// I = 0.5 * mass * r^2. Each sub-step:
//     w += h * (motorTorque - wheelDampingRate * w) / I   (damping implicit)
//     the brake takes up to h * brakeTorque / I off |w|, never reversing it
//     u = w * r - v_long                                   slip speed [m/s]
//     F = sign(u) * min(forwardFriction(u / max(|v_long|, 1)) * N, F_stop)
//     w -= h * F * r / I;  v_long += h * F / m_w,  m_w = N / g
// F_stop is the force that brings u to zero within the sub-step, so grip
// never overshoots (a rolling wheel settles at u = 0). A locked wheel (brake
// holds it) has u = -v_long. The mean F over the sub-steps is applied along
// forwardDir.
// Static friction: below kStaticSlipSpeed a braked wheel sticks instead. It
// stays locked and the tyre pushes the contact back to where it stuck, with
// up to N * the larger curve peak (and no more than the brake can hold), so
// a parked or handbraked car does not creep, on slopes too. A wheel nearly at
// rest sticks sideways the same way.
// Forward slip: sliding (F on the curve), u / max(|v_long|, 1): wheel spin
// against ground speed, 0 when rolling freely, -1 locked, > 0 spinning;
// gripping, the slip the curve needs for F (curve inverse on the rising side).
//
// Sideways force, once per step: the slip angle a = atan2(v_lat, max(|v_long|, 1))
// [rad]; Fs = -sign(v_lat) * min(sidewaysFriction(a) * N, m_w * |v_lat| / dt,
// sqrt(Fmax^2 - F^2)), Fmax = N * the larger peak of the two curves (a
// friction circle: a spinning or locked tyre loses side grip). Sideways
// slip: a while sliding, else the curve inverse of Fs, with the sign of v_lat.
//
// Forces act on the car at contact + up * forceAppPointDistance; their
// opposites act on a dynamic ground body. Friction curve:
// WheelFrictionCurve.hpp (value * stiffness, per newton of load).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/PhysicsStepListener.hpp"
#include "engine/physics/WheelFrictionCurve.hpp"

namespace engine {

class Collider;
class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

struct WheelHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};
  glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
  float force = 0.0f;  // suspension load, N
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
  Collider* collider = nullptr;
  int layer = 0;
};

class WheelCollider : public Component, public PhysicsStepListener {
 public:
  // Driving inputs.
  float MotorTorque() const { return _motorTorque; }
  void SetMotorTorque(float torque) { _motorTorque = torque; }
  float BrakeTorque() const { return _brakeTorque; }
  void SetBrakeTorque(float torque) { _brakeTorque = torque < 0.0f ? 0.0f : torque; }
  float SteerAngle() const { return _steerAngle; }
  void SetSteerAngle(float degrees) { _steerAngle = degrees; }

  // Set-up.
  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& center) { _center = center; }
  // 0 takes the wheel off the ground (a lost wheel).
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius < 0.0f ? 0.0f : radius; }
  float Mass() const { return _mass; }
  void SetMass(float mass) { _mass = mass; }
  float WheelDampingRate() const { return _wheelDampingRate; }
  void SetWheelDampingRate(float rate) { _wheelDampingRate = rate; }
  float SuspensionDistance() const { return _suspensionDistance; }
  void SetSuspensionDistance(float distance) { _suspensionDistance = distance; }
  float ForceAppPointDistance() const { return _forceAppPointDistance; }
  void SetForceAppPointDistance(float distance) { _forceAppPointDistance = distance; }
  const JointSpring& SuspensionSpring() const { return _suspensionSpring; }
  void SetSuspensionSpring(const JointSpring& spring) { _suspensionSpring = spring; }
  const WheelFrictionCurve& ForwardFriction() const { return _forwardFriction; }
  void SetForwardFriction(const WheelFrictionCurve& curve) { _forwardFriction = curve; }
  const WheelFrictionCurve& SidewaysFriction() const { return _sidewaysFriction; }
  void SetSidewaysFriction(const WheelFrictionCurve& curve) { _sidewaysFriction = curve; }
  bool UseSphereCast() const { return _useSphereCast; }
  void SetUseSphereCast(bool sphere) { _useSphereCast = sphere; }
  // Sub-steps of the spin and forward force: `stepsBelow` under `speedThreshold` m/s, else `stepsAbove`.
  void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);
  int SubStepsFor(float speed) const;

  // Results of the last physics step.
  float Rpm() const;
  float AngularVelocity() const { return _angularVelocity; }  // rad/s
  bool IsGrounded() const { return _grounded; }
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel centre and its rotation (steer and spin included).
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
  // Suspension compression in [0, 1] (0 fully extended).
  float Compression() const;
  Rigidbody* AttachedRigidbody() const { return _rigidbody.Get(); }

  void Visit(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  void PrePhysicsStep(float dt) override;

 private:
  void StepInAir(float dt);

  glm::vec3 _center{0.0f};
  float _radius = 0.5f;
  float _mass = 20.0f;
  float _wheelDampingRate = 0.25f;
  float _suspensionDistance = 0.3f;
  float _forceAppPointDistance = 0.0f;
  JointSpring _suspensionSpring;
  WheelFrictionCurve _forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve _sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  bool _useSphereCast = false;
  float _speedThreshold = 40.0f;
  int _stepsBelow = 13;
  int _stepsAbove = 8;

  float _motorTorque = 0.0f;
  float _brakeTorque = 0.0f;
  float _steerAngle = 0.0f;

  float _angularVelocity = 0.0f;
  float _spinAngle = 0.0f;  // radians, for the pose
  float _extension = 0.0f;  // metres below the mount
  float _stuckForward = 0.0f, _stuckSideways = 0.0f;  // slide since the tyre stuck, m
  bool _grounded = false;
  WheelHit _hit;

  Ref<Rigidbody> _rigidbody;
  PhysicsWorld* _world = nullptr;
};

}  // namespace engine
