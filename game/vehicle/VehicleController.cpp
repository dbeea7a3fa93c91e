/*
 * Keeps a car's motion state current and passes changes to its event hub. Init must run first: it
 * finds the rigid body, measures the car and builds the overturn detector and safe point resetter,
 * and until then stepping and resets return early. On a physics step, speed and slide angle are
 * taken from the body, the detector and driver behaviour run on them, and the wheels settle the
 * grounded state. Resets go through one routine that writes the body directly.
 */
#include "game/vehicle/VehicleController.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/MyBehaviour.hpp"
#include "game/vehicle/OverturnDetector.hpp"
#include "game/vehicle/SafePointResetter.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {

STREETLINE_COMPONENT(VehicleController);

// The hub exists from construction, so GetVehicleEvents can be dereferenced before Init.
VehicleController::VehicleController() : _vehicleEvents(std::make_unique<VehicleEvents>(*this)) {}
// Defined here because the header only forward declares the detector and resetter, and unique_ptr
// needs their full types to delete them.
VehicleController::~VehicleController() = default;

void VehicleController::Visit(engine::Archive& a) {
  a.Field("Wheels", Wheels);
  a.Field("COM", COM);
  a.Field("FirstPersonCameraPos", FirstPersonCameraPos);
}

// May run again on the same car: the old detector is released and the old routine stopped before
// their successors start, and a resetter set from outside gives way to the new safe point one.
void VehicleController::Init() {
  _rb = GetComponent<engine::Rigidbody>();
  if (_rb && COM) _rb->SetCenterOfMass(COM->GetTransform().LocalPosition());
  engine::Transform& transform = GetTransform();
  const glm::quat rotation = transform.Rotation();
  // The car is measured unrotated, because the box is taken along world axes. A 4 by 2 car turned
  // 45 degrees would otherwise measure about 4.24 both ways.
  transform.SetRotation(glm::quat(1, 0, 0, 0));
  MeasureBounds();
  transform.SetRotation(rotation);
  _jumpPos = transform.Position();
  if (_overturnDetector) _overturnDetector->Release();
  _overturnDetector = std::make_unique<OverturnDetector>(*this);
  _safePointResetter = std::make_unique<SafePointResetter>(*this);
  _resetter = _safePointResetter.get();
  _safePointRoutine.Stop();
  _safePointRoutine = StartRoutine(SafePointRoutine());
}

void VehicleController::SetResetter(IResetter* resetter) {
  // The pointer is not owned, so a replacement must outlive its use here.
  _resetter = resetter ? resetter : _safePointResetter.get();
}

engine::Routine VehicleController::SafePointRoutine() {
  for (;;) {
    co_await engine::NextFrame{};
    if (_safePointResetter) _safePointResetter->Step(engine::Time::DeltaTime());
  }
}

// The body meshes belong to the renderer; the car's solid box colliders stand
// for them (not its trigger volumes, nor the colliders of panels still on).
void VehicleController::MeasureBounds() {
  // Inverted extremes let the first corner set both ends; lowest() is used since min() is the
  // smallest positive float.
  glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  bool any = false;
  for (engine::BoxCollider* box : GetComponentsInChildren<engine::BoxCollider>()) {
    if (box->IsTrigger() || !box->Enabled()) continue;
    const engine::Transform& t = box->GetTransform();
    const glm::vec3 half = box->Size() * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the index pick the signs: corner 5 (binary 101) is +x, -y, +z.
      const glm::vec3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
      const glm::vec3 world = t.TransformPoint(box->Center() + sign * half);
      low = glm::min(low, world);
      high = glm::max(high, world);
    }
    any = true;
  }
  if (!any) return;
  const glm::vec3 center = (low + high) * 0.5f;
  // The centre goes into the car's frame but the half extents stay along world axes, which match
  // only while Init holds the rotation at identity.
  _bounds = {GetTransform().InverseTransformPoint(center), (high - low) * 0.5f};
  _size = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
}

void VehicleController::InitializeMe() {
  _carBehaviour = std::make_unique<MyBehaviour>(*this);
  _isInited = true;
  _isMyCar = true;
}

void VehicleController::InitializeBot() {
  _carBehaviour = std::make_unique<BotBehaviour>();
  _isInited = true;
}

// Height is dropped from both vectors, and a standing or purely vertical motion gives 0. Forward
// (0,0,1) with velocity (1,0,1) gives +45.
float VehicleController::SignedHorizontalAngle(const glm::vec3& forward, const glm::vec3& velocity) {
  const glm::vec3 f(forward.x, 0, forward.z), v(velocity.x, 0, velocity.z);
  const float lengths = glm::length(f) * glm::length(v);
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  const float cosine = std::clamp(glm::dot(f, v) / lengths, -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  // Left-handed, Y up: the velocity is to the right of the nose when (f x v).y > 0.
  return glm::cross(f, v).y < 0 ? -angle : angle;
}

// Speed and angles come first so that the detector and behaviour see this step's values; the old
// angle is saved before it is overwritten. One wheel on the ground is enough to count as grounded.
void VehicleController::VehicleStep() {
  if (!_rb) return;
  const glm::vec3 velocity = _rb->Velocity();
  _speedInMps = glm::length(velocity);
  _prevVelocityAngle = _velocityAngle;
  _velocityAngle = SignedHorizontalAngle(GetTransform().Forward(), velocity);
  if (_overturnDetector) _overturnDetector->Update();
  if (_carBehaviour) _carBehaviour->Update();
  bool grounded = false;
  for (const auto& wheel : Wheels)
    if (wheel && wheel->IsGrounded()) grounded = true;
  SetVehicleIsGrounded(grounded);
}

// Events fire only on a change. The landing distance is a straight line from the take-off point,
// height included; before the first jump it runs from where Init found the car.
void VehicleController::SetVehicleIsGrounded(bool grounded) {
  if (grounded == _vehicleIsGrounded) return;
  _vehicleIsGrounded = grounded;
  const glm::vec3 position = GetTransform().Position();
  if (grounded) {
    _vehicleEvents->OnLanding(glm::length(position - _jumpPos));
  } else {
    _jumpPos = position;
    _vehicleEvents->OnJump();
  }
}

int VehicleController::VehicleDirection() const {
  if (_speedInMps < 1) return 0;
  return std::abs(_velocityAngle) < 90 ? 1 : -1;
}

bool VehicleController::IsDriftNow() const {
  const float angle = std::abs(_velocityAngle);
  // Sliding at 90 degrees or more is travelling backwards and is no drift. The speed limit of 20
  // km/h is about 5.6 m/s.
  return angle > MinDriftAngle && _speedInMps >= 1 && angle < 90 && SpeedInKph() > MinDriftSpeedInKph &&
         _vehicleIsGrounded;
}

bool VehicleController::VehicleIsVisible() {
  const double now = engine::Time::Now();
  // The probe's answer is kept for half a second, so callers may ask every frame; the far past
  // start time makes the first call ask.
  if (now - _lastCheckVisibleTime > 0.5) {
    _vehicleIsVisible = VisibilityProbe && VisibilityProbe(*this);
    _lastCheckVisibleTime = now;
  }
  return _vehicleIsVisible;
}

// Unlike ResetToRoad, this raises no OnReset.
void VehicleController::ResetOnCurrentPos() {
  ResetPosition(GetTransform().Position(), GetTransform().Rotation());
}

void VehicleController::ResetToRoad(const glm::vec3& position, const glm::quat& rotation) {
  ResetPosition(position, rotation);
  _vehicleEvents->OnReset();
}

// Both velocities are cleared so the car doesn't carry its old motion on. It is placed one unit
// higher to drop onto the ground, and only the yaw is kept, which sets an overturned car upright.
void VehicleController::ResetPosition(const glm::vec3& position, const glm::quat& rotation) {
  if (!_rb) return;
  _rb->SetVelocity(glm::vec3(0.0f));
  _rb->SetAngularVelocity(glm::vec3(0.0f));
  _rb->SetPosition(position + glm::vec3(0, 1, 0));
  const float yaw = engine::EulerFromQuat(rotation).y;
  _rb->SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
}

void VehicleController::SwitchStiffness(bool state) {
  _tyreGrip = state;
  for (const auto& wheel : Wheels)
    if (wheel) wheel->SwitchStiffness(state);
}

void VehicleController::OnCollisionEnter(const engine::Collision& collision) {
  _vehicleEvents->OnEnterCollision(collision);
}

void VehicleController::OnCollisionStay(const engine::Collision& collision) {
  _vehicleEvents->OnStayCollision(collision);
}

void VehicleController::OnDestroy() {
  if (_overturnDetector) _overturnDetector->Release();
  if (_carBehaviour) _carBehaviour->Release();
}

}  // namespace game
