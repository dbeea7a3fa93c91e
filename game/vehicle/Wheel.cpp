/*
 * Runs a wheel in two rhythms. Commands such as torque, steering and brake requests arrive at any
 * time; each physics step then reads the contact, derives slip and suspension travel, and from
 * those sets stiffness, brake and anti-roll force, in that order. Each visible frame poses the
 * model from the same collider. Init must come first, since it finds the car and the collider and
 * captures the values that later calls return to. DoDeath and Restore are a pair around the
 * detached flag, which also makes the wheel count as ungrounded.
 */
#include "game/vehicle/Wheel.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/SurfaceDetector.hpp"
#include "game/vehicle/VehicleController.hpp"
#include "game/foundation/MathHelpers.hpp"

namespace game {

STREETLINE_COMPONENT(Wheel);

namespace {
glm::quat AngleAxis(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }
}  // namespace

void Wheel::Visit(engine::Archive& a) {
  MoveableDO::Visit(a);
  a.Field("SteerPercent", SteerPercent);
  a.Field("DriveWheel", DriveWheel);
  a.Field("MaxBrakeTorque", MaxBrakeTorque);
  a.Field("HandBrakeWheel", HandBrakeWheel);
  a.Field("WheelView", WheelView);
  a.Field("WheelHub", WheelHub);
  a.Field("MaxVisualDamageAngle", MaxVisualDamageAngle);
  a.Field("AntiRollBar", AntiRollBar);
  a.Field("AntiRollWheel", AntiRollWheel);
  a.Field("MaxSuspensionWheelAngle", MaxSuspensionWheelAngle);
  a.Field("DependentSuspension", DependentSuspension);
  a.Field("forwardStiffness", forwardStiffness);
  a.Field("sidewaysStiffness", sidewaysStiffness);
}

// Without a car or a collider it stops before anything is captured. Running it again captures the
// collider's settings and radius as they are at that moment, so those become the new baseline for
// ChangeSettings and Restore.
void Wheel::Init() {
  vehicle = GetComponentInParent<VehicleController>();
  _collider = GetComponent<engine::WheelCollider>();
  if (!vehicle || !_collider) return;
  _collider->ConfigureVehicleSubsteps(40.0f, 13, 8);
  RememberPosition();  // a repair puts the wheel back on the mount it was installed on
  SetCurrentSurfaceConfig(&DefaultSurfaceConfig());
  _resetSubscription = vehicle->GetVehicleEvents().onReset.Subscribe([this] { OnVehicleResetAction(); });
  // The suspension formula works on the local position that ReadPose stores, so the pose has to be
  // read first.
  ReadPose();
  _suspensionPos = _prevSuspensionPos = SuspensionFormula();
  _initialRotation = GetTransform().LocalRotation();
  _initialSettings = WheelPhysicsSettings(*_collider);
  _initialRadius = _collider->Radius();
  if (auto* view = WheelView.Get()) _customizeSettingsRotation = view->GetTransform().LocalRotation();
}

// The callback holds a raw pointer to this wheel, so it must be dropped before the wheel goes
// away.
void Wheel::OnDestroy() { _resetSubscription.Reset(); }

bool Wheel::IsSteeringWheel() const { return std::abs(SteerPercent) > 1e-6f; }
float Wheel::RPM() const { return _collider ? _collider->Rpm() : 0.0f; }
float Wheel::Radius() const { return _collider ? _collider->Radius() : 0.0f; }
bool Wheel::IsGrounded() const { return !_detached && _collider && _collider->IsGrounded(); }
bool Wheel::HasForwardSlip() const {
  return _collider && _currentForwardSlip > _collider->ForwardFriction().asymptoteSlip;
}
bool Wheel::HasSideSlip() const {
  return _collider && _currentSidewaysSlip > _collider->SidewaysFriction().asymptoteSlip;
}

const SurfaceConfig& Wheel::DefaultSurfaceConfig() { return SurfaceDetector::Default(); }

// Null is ignored, so once Init has set the default the pointer behind CurrentSurfaceConfig stays
// valid to dereference.
void Wheel::SetCurrentSurfaceConfig(const SurfaceConfig* config) {
  if (!config || config == _currentSurfaceConfig) return;
  _currentSurfaceConfig = config;
  _groundStiffness = config->Stiffness;
}

// On a wheel that is not driven the call does nothing unless forced, and the collider keeps the
// torque it had.
void Wheel::SetMotorTorque(float motorTorque, bool forceSetTorque) {
  if (_collider && (DriveWheel || forceSetTorque)) _collider->SetMotorTorque(motorTorque);
}

void Wheel::SetSteerAngle(float steerAngle) {
  if (_collider && IsSteeringWheel()) _collider->SetSteerAngle(SteerPercent * steerAngle);
}

// Shares one request with SetBrakeTorque, so the later call wins: releasing the handbrake also
// clears a foot brake request, even on wheels without a handbrake.
void Wheel::SetHandBrake(bool handBrake) { _currentBrakeTorque = HandBrakeWheel && handBrake ? MaxBrakeTorque : 0.0f; }

void Wheel::SetBrakeTorque(float brakeTorque) { _currentBrakeTorque = MaxBrakeTorque * brakeTorque; }

// Grip force times radius is the torque the tyre can hold. A peak of 1, a load of 3000, a radius
// of 0.3 and a maximum of 1500 give 900 / 1500 = 0.6. The result is not clamped and can pass 1
// under heavy load.
float Wheel::PeakGripBrake() const {
  if (!_collider || MaxBrakeTorque <= 0 || !IsGrounded()) return 0.0f;
  return _collider->ForwardFriction().PeakValue() * _hit.force * _collider->Radius() / MaxBrakeTorque;
}

float Wheel::AppliedBrake() const {
  return _collider && MaxBrakeTorque > 0 ? _collider->BrakeTorque() / MaxBrakeTorque : 0.0f;
}

void Wheel::SwitchStiffness(bool state) {
  _currentForwardStiffness = state ? forwardStiffness : GRIP_STIFFNESS_COEFF;
  _currentSidewaysStiffness = state ? sidewaysStiffness : DRIFT_STIFFNESS_COEFF;
}

// The friction curves arrive with their own stiffness, which UpdateStiffness replaces on the next
// step. The radius is not part of a set-up.
void Wheel::ChangeSettings(const WheelPhysicsSettings* newSettings) {
  if (!_collider) return;
  (newSettings ? *newSettings : _initialSettings).ApplyTo(*_collider);
}

engine::Rigidbody* Wheel::CarBody() const { return vehicle ? vehicle->RB() : nullptr; }

void Wheel::ReadPose() {
  _collider->GetWorldPose(Position, Rotation);
  _localPosition = GetTransform().InverseTransformPoint(Position);
}

// Gives 0 for a fully extended suspension and 1 for a fully compressed one. With the centre at 0,
// a travel of 0.3 and the wheel at -0.1 it is 0.2 / 0.3, about 0.67. Zero travel returns 0 to
// avoid dividing by zero.
float Wheel::SuspensionFormula() const {
  const float high = _collider->Center().y;
  const float low = high - _collider->SuspensionDistance();
  if (low == high) return 0.0f;
  return Clamp01((_localPosition.y - low) / (high - low));
}

void Wheel::FixedUpdate() {
  const float dt = engine::Time::FixedDeltaTime;
  if (!vehicle || !_collider) {
    // If Init found a collider but no car, the requested brake still ramps in.
    if (_collider) UpdateBrake(dt);
    return;
  }
  ReadPose();
  bool sliding = false;
  engine::WheelHit hit;
  if (_collider->GetGroundHit(hit)) {
    _hit = hit;
    // Averaging with the previous value smooths the slip: a steady 0.4 from rest reads 0.2, 0.3,
    // 0.35 and so on.
    _currentForwardSlip = (_currentForwardSlip + std::abs(hit.forwardSlip)) * 0.5f;
    _currentSidewaysSlip = (_currentSidewaysSlip + std::abs(hit.sidewaysSlip)) * 0.5f;
    _hitPoint = hit.point;
    _forwardSlipNormalized = _currentForwardSlip / _collider->ForwardFriction().extremumSlip;
    _sidewaysSlipNormalized = _currentSidewaysSlip / _collider->SidewaysFriction().extremumSlip;
    _slipNormalized = std::max(_forwardSlipNormalized, _sidewaysSlipNormalized);
    const SurfaceDetector* detector = SurfaceDetector::Instance();
    SetCurrentSurfaceConfig(detector ? &detector->GetConfig(hit.layer) : &DefaultSurfaceConfig());
    sliding = HasForwardSlip() || HasSideSlip();
    _prevSuspensionPos = _suspensionPos;
    _suspensionPos = SuspensionFormula();
    _suspensionPosDiff = _suspensionPos - _prevSuspensionPos;
  } else {
    _currentForwardSlip = _currentSidewaysSlip = 0;
    _forwardSlipNormalized = _sidewaysSlipNormalized = _slipNormalized = 0;
    SetCurrentSurfaceConfig(&DefaultSurfaceConfig());
    // Zero travel in the air means that on landing the difference holds the whole compression of
    // the first contact step.
    _suspensionPos = _prevSuspensionPos = _suspensionPosDiff = 0;
  }
  // At 0.1 per second a cold tyre needs ten seconds of sliding to reach 1, and as long to cool.
  _wheelTemperature = MoveTowards(_wheelTemperature, sliding ? 1.0f : 0.0f, TEMPERATURE_CHANGE_SPEED * dt);
  UpdateStiffness();
  UpdateBrake(dt);
  UpdateAntiRoll();
}

// Each curve is read back, given a new stiffness and written again, so its slip and grip points
// survive.
void Wheel::UpdateStiffness() {
  engine::WheelFrictionCurve forward = _collider->ForwardFriction();
  forward.stiffness = _groundStiffness * _currentForwardStiffness;
  _collider->SetForwardFriction(forward);
  // A spinning or locked tyre loses side grip: full up to the grip peak, 30 % from twice the peak slip.
  engine::WheelFrictionCurve sideways = _collider->SidewaysFriction();
  // At 1.5 times the peak slip the clamp gives 0.5, leaving 0.3 + 0.35 = 65 % of the side grip.
  sideways.stiffness =
      _groundStiffness * _currentSidewaysStiffness * (0.3f + 0.7f * Clamp01(2.0f - _forwardSlipNormalized));
  _collider->SetSidewaysFriction(sideways);
}

// A rising brake closes a share of the gap each step, while a release takes effect at once. With a
// step of 0.02 s the share is 4 %, so a request of 1500 from zero applies 60, then 117.6.
void Wheel::UpdateBrake(float dt) {
  const float applied = _collider->BrakeTorque();
  if (_currentBrakeTorque > applied)
    _collider->SetBrakeTorque(applied + (_currentBrakeTorque - applied) * Clamp01(BRAKE_SPEED * dt));
  else
    _collider->SetBrakeTorque(_currentBrakeTorque);
}

void Wheel::UpdateAntiRoll() {
  Wheel* partner = AntiRollWheel.Get();
  engine::Rigidbody* body = CarBody();
  if (!partner || !body || !IsGrounded()) return;
  // The more compressed wheel is pushed up and the less compressed one down. Positions 0.7 and 0.4
  // with a bar of 1 and a mass of 1000 give 900. The partner adds its own opposite force only if
  // it links back here.
  const float force = (_suspensionPos - partner->SuspensionPos()) * AntiRollBar * 3.0f * body->Mass();
  body->AddForceAtPosition(GetTransform().Up() * force, GetTransform().Position());
}

void Wheel::LateUpdate() {
  if (!vehicle || !_collider || !vehicle->VehicleIsVisible()) return;
  AnimateModel(engine::Time::DeltaTime());
}

// The model closes 30 % of the height gap per frame, which hides suspension jolts. Only its height
// follows the collider; the sideways and lengthwise steps go to the hub.
void Wheel::AnimateModel(float dt) {
  engine::GameObject* view = WheelView.Get();
  if (!view) return;
  ReadPose();
  engine::Transform& model = view->GetTransform();
  glm::vec3 local = model.LocalPosition();
  const float steppedX = local.x + (_localPosition.x - local.x) * 0.3f;
  local.y += (_localPosition.y - local.y) * 0.3f;
  model.SetLocalPosition(local);
  currentRotateAngle += _collider->Rpm() * dt * 6.28f;

  const float localX = GetTransform().LocalPosition().x;
  float camber = 0;
  Wheel* partner = AntiRollWheel.Get();
  if (DependentSuspension && partner) {
    const bool iAmRight = localX > partner->GetTransform().LocalPosition().x;
    const Wheel& right = iAmRight ? *this : *partner;
    const Wheel& left = iAmRight ? *partner : *this;
    // Both wheels of a dependent axle lean by the same angle: a maximum of 10 with the right at
    // 0.8 and the left at 0.4 gives 2 degrees.
    camber = MaxSuspensionWheelAngle * 0.5f * (right.SuspensionPos() - left.SuspensionPos());
  } else {
    // An independent wheel is upright at half travel and mirrored on the left: a maximum of 10 at
    // 0.9 gives 4 degrees, or -4 there.
    camber = (_suspensionPos - 0.5f) * MaxSuspensionWheelAngle;
    if (localX < 0) camber = -camber;
  }
  const glm::quat base = AngleAxis(camber, {0, 0, 1}) * AngleAxis(_collider->SteerAngle(), {0, 1, 0}) *
                         _customizeSettingsRotation;
  const glm::vec3 spinAxis = localX < 0 ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
  // Spin is multiplied last, so it acts first and the wheel rolls about its own axle before
  // steering and camber turn it. The hub takes the base alone and never rolls.
  model.SetLocalRotation(base * AngleAxis(currentRotateAngle, spinAxis));

  if (engine::GameObject* hub = WheelHub.Get()) {
    const float z = local.z + (_localPosition.z - local.z) * 0.3f;
    hub->GetTransform().SetLocalPosition({steppedX, local.y, z});
    hub->GetTransform().SetLocalRotation(base);
  }
}

void Wheel::OnVehicleResetAction() {
  _currentForwardSlip = _currentSidewaysSlip = _slipNormalized = 0;
  SetCurrentSurfaceConfig(&DefaultSurfaceConfig());
}

// The flag check makes a second death harmless. Disabling the component stops the updates, and the
// zero radius takes the tyre off the ground, while the model leaves the car with its own collider
// and body.
void Wheel::DoDeath() {
  if (!_collider || _detached) return;
  _currentForwardSlip = _currentSidewaysSlip = _slipNormalized = 0;
  _hit = {};
  SetEnabled(false);
  _collider->SetRadius(0);
  if (engine::GameObject* view = WheelView.Get()) {
    view->GetTransform().SetParent(nullptr);
    if (auto* hub = WheelHub.Get()) hub->SetActive(false);
    if (auto* mesh = view->GetComponentInChildren<engine::MeshCollider>(true)) mesh->SetEnabled(true);
    _viewRigidBody = view->AddComponent<engine::Rigidbody>();
    _viewRigidBody->SetMass(_collider->Mass());
  }
  _detached = true;
}

// Undoes DoDeath: the loose body and mesh collider go before the model is attached again, and the
// radius returns before the updates resume. A wheel that was never lost only gets its model's
// rotation set.
void Wheel::Restore() {
  MoveableDO::Restore();
  if (_detached) {
    if (engine::GameObject* view = WheelView.Get()) {
      if (_viewRigidBody) engine::Destroy(_viewRigidBody);
      _viewRigidBody = nullptr;
      if (auto* mesh = view->GetComponentInChildren<engine::MeshCollider>(true)) mesh->SetEnabled(false);
      view->GetTransform().SetParent(&GetTransform(), false);
      view->GetTransform().SetLocalPosition({0, 0, 0});
      if (auto* hub = WheelHub.Get()) hub->SetActive(true);
    }
    if (_collider) _collider->SetRadius(_initialRadius);
    SetEnabled(true);
    _detached = false;
  }
  if (engine::GameObject* view = WheelView.Get()) view->GetTransform().SetLocalRotation(_initialRotation);
}

}  // namespace game
