/*
 * Takes a car part from fixed, through hanging loose, to torn off. Damage reaches SetDamageForce,
 * which may call SetAsLoose; that gives a part with joints its own body and hinges it to the car.
 * Update then watches the hinge and the car's speed until TearOff cuts the last tie. The state
 * flags move one way, so a part does not go back to an earlier stage.
 */
#include "game/vehicle/DetachableObject.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/HingeJoint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/DamageableObject.hpp"
#include "game/vehicle/VehicleController.hpp"
#include "game/vehicle/VehicleDamageController.hpp"

namespace game {

STREETLINE_COMPONENT(DetachableObject);

void PartJoint::Visit(engine::Archive& a) {
  a.Field("hingeAnchor", hingeAnchor);
  a.Field("hingeAxis", hingeAxis);
  a.Field("useLimits", useLimits);
  a.Field("minLimit", minLimit);
  a.Field("maxLimit", maxLimit);
  a.Field("bounciness", bounciness);
  a.Field("useSpring", useSpring);
  a.Field("springTargetPosition", springTargetPosition);
  a.Field("springForce", springForce);
  a.Field("springDamper", springDamper);
  a.Field("UseDetachSpeed", UseDetachSpeed);
  a.Field("springTargetPositionMaxSpeed", springTargetPositionMaxSpeed);
  a.Field("springForceMaxSpeed", springForceMaxSpeed);
  a.Field("maxDetachSpeed", maxDetachSpeed);
  a.Field("carDirection", carDirection);
  a.Field("DetachTime", DetachTime);
}

void DetachableObject::Visit(engine::Archive& a) {
  a.Field("Mass", Mass);
  a.Field("Drag", Drag);
  a.Field("AngularDrag", AngularDrag);
  a.Field("LooseForce", LooseForce);
  a.Field("BreakForce", BreakForce);
  a.Field("Joints", Joints);
  a.Field("DamageCheckPoints", DamageCheckPoints);
  a.Field("UseLoseHealth", UseLoseHealth);
}

// SetAsLoose calls this too, so it can run early; the flag makes the gathering happen once. The
// car's body and damage controller are found through the parent, so this must happen while the
// part is still attached.
void DetachableObject::Start() {
  if (_started) return;
  _started = true;
  for (DamageableObject* part : GetComponentsInChildren<DamageableObject>(true)) DestroyableChilds.emplace_back(part);
  for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) Colliders.emplace_back(collider);
  if (engine::Transform* parent = GetTransform().Parent()) {
    ParentBody = parent->GetGameObject()->GetComponentInParent<engine::Rigidbody>();
    _damageController = parent->GetGameObject()->GetComponentInParent<VehicleDamageController>();
  }
  if (_damageController) _vehicle = _damageController->_vehicleController.Get();
  if (ParentBody) _carObject = ParentBody->GetGameObject();
  InitialPos = GetTransform().LocalPosition();
  _looseHealth = LooseForce;
  // A LooseForce of zero means the part hangs from the start. A negative one makes SetDamageForce
  // ignore hits.
  if (LooseForce == 0) SetAsLoose();
}

// Hits either add up or are judged one by one. With a LooseForce of 100, hits of 60 and 50 loosen
// the part when UseLoseHealth is set (100, 40, -10); without it neither is enough.
void DetachableObject::SetDamageForce(float force) {
  if (_isLoose || LooseForce <= 0) return;
  if (UseLoseHealth) {
    _looseHealth -= force;
    if (_looseHealth <= 0) SetAsLoose();
  } else if (force >= LooseForce) {
    SetAsLoose();
  }
}

void DetachableObject::SetAsLoose() {
  if (_isLoose) return;
  Start();
  _isLoose = true;
  auto enableColliders = [this] {
    for (const auto& collider : Colliders)
      if (collider) collider->SetEnabled(true);
  };
  engine::Rigidbody* car = ParentBody.Get();
  // With no car to hang from, the part gets a body and is torn off straight away.
  if (!car) {
    _rb = GetGameObject()->AddComponent<engine::Rigidbody>();
    _rb->SetMass(Mass);
    enableColliders();
    TearOff();
    return;
  }
  // The floor of 1 keeps the car's mass positive however heavy its parts are.
  car->SetMass(std::max(car->Mass() - Mass, 1.0f));
  if (Joints.empty()) {
    enableColliders();  // on by the hierarchy alone, part of the car's body
    return;
  }
  // The part swings in the world now, tied to the car by its hinge only.
  const glm::vec3 velocity = car->GetPointVelocity(GetTransform().Position());
  GetTransform().SetParent(nullptr, true);
  _rb = GetGameObject()->AddComponent<engine::Rigidbody>();
  _rb->SetMass(Mass);
  _rb->SetDrag(Drag);
  _rb->SetAngularDrag(AngularDrag);
  // The part keeps the motion it had at its place on the car, including what the car's turning
  // added there. Starting at rest would jerk the new hinge.
  _rb->SetVelocity(velocity);
  _rb->SetAngularVelocity(car->AngularVelocity());
  // A panel's object sits at the body's origin; it swings about its own middle.
  for (const auto& collider : Colliders)
    if (collider) {
      _rb->SetCenterOfMass(collider->Center());
      break;
    }
  enableColliders();  // after the part has its own body, so they join that one

  // Both ends of the distribution are included, hence the minus one. The return for empty Joints
  // above keeps that from wrapping round.
  const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, Joints.size() - 1)(_random);
  // Points into Joints, so the vector must not be resized while the part hangs.
  chosenJoint = &Joints[pick];
  auto* hinge = GetGameObject()->AddComponent<engine::HingeJoint>();
  hinge->SetConnectedBody(car);
  hinge->SetAnchor(chosenJoint->hingeAnchor);
  hinge->SetAxis(chosenJoint->hingeAxis);
  hinge->SetLimits(chosenJoint->useLimits, {chosenJoint->minLimit, chosenJoint->maxLimit});
  hinge->SetSpring(chosenJoint->useSpring,
                   {chosenJoint->springForce, chosenJoint->springDamper, chosenJoint->springTargetPosition});
  // Just the pulling force has a limit; the infinite torque limit means that twisting alone does
  // not break the hinge.
  hinge->SetBreakForce(BreakForce, std::numeric_limits<float>::infinity());
  _brokenSubscription = hinge->Broken.Subscribe([this](float) { TearOff(); });
  _hinge = hinge;
  // The anchor's place in the car's own space at this moment, which HingeWrenched later compares
  // with where the part's anchor has gone.
  OnStartJointPos = car->GetTransform().InverseTransformPoint(GetTransform().TransformPoint(chosenJoint->hingeAnchor));
}

// Tells whether the two halves of the hinge have been pulled more than 0.5 apart; the squared
// distance is compared with 0.25 to spare a root. A gap of (0.3, 0.4, 0) is right at the limit and
// still holds. A lost hinge or car counts as wrenched, so Update tears the part off.
bool DetachableObject::HingeWrenched() const {
  const engine::HingeJoint* hinge = _hinge.Get();
  engine::Rigidbody* car = ParentBody.Get();
  if (!hinge || !car || !chosenJoint) return true;
  const glm::vec3 onCar = car->GetTransform().TransformPoint(OnStartJointPos);
  const glm::vec3 onPart = GetTransform().TransformPoint(chosenJoint->hingeAnchor);
  const glm::vec3 gap = onCar - onPart;
  return glm::dot(gap, gap) > 0.25f;
}

void DetachableObject::Update() {
  if (!_isLoose || _isDetached) return;
  // Runs once, in the first update after the part came loose.
  if (!_childsKilled) {
    _childsKilled = true;
    for (const auto& part : DestroyableChilds)
      if (part) part->Kill();
  }
  // A loose part without joints is still carried by the car's body, so there is no hinge to watch.
  if (Joints.empty()) return;
  const bool broken = HingeWrenched();
  engine::HingeJoint* hinge = _hinge.Get();
  if (hinge && chosenJoint && chosenJoint->UseDetachSpeed && _vehicle) {
    const PartJoint& j = *chosenJoint;
    const float speed = _vehicle->SpeedInMps();
    // The spring force is blended by speed: at half of maxDetachSpeed, forces of 10 and 50 give
    // 30. A maxDetachSpeed of zero keeps the base force.
    const float k = j.maxDetachSpeed > 0 ? std::clamp(speed / j.maxDetachSpeed, 0.0f, 1.0f) : 0.0f;
    // Not negative when the car moves the way this joint cares about, or when either direction is
    // zero.
    const int dir = _vehicle->VehicleDirection() * j.carDirection;
    hinge->SetSpring(true, {j.springForce + k * (j.springForceMaxSpeed - j.springForce), j.springDamper,
                            dir >= 0 ? j.springTargetPositionMaxSpeed : j.springTargetPosition});
    // The car must stay above the speed for DetachTime in one stretch; a slower update or a change
    // of direction resets the timer. A wrenched hinge does not wait for it.
    if (speed > j.maxDetachSpeed && dir >= 0) {
      _detachTimer += engine::Time::DeltaTime();
      if (_detachTimer >= j.DetachTime || broken) TearOff();
    } else {
      _detachTimer = 0;
      if (broken) TearOff();
    }
    return;
  }
  if (broken) TearOff();
}

// The shared end of every path, so the flag makes repeat calls harmless. Disabling the component
// ends the updates, and the break subscription is dropped before the hinge is destroyed, so that
// removal is not reported back here.
void DetachableObject::TearOff() {
  if (_isDetached) return;
  _isDetached = true;
  SetEnabled(false);
  _brokenSubscription = {};
  if (engine::HingeJoint* hinge = _hinge.Get()) engine::Destroy(hinge);
  // Halving the speed makes the part fall behind: at 20 it drops to 10 while the car drives on.
  // Its spin is kept.
  if (engine::Rigidbody* rb = _rb.Get()) rb->SetVelocity(rb->Velocity() * 0.5f);
  // Matters for a part that had no car body, which is still attached to its parent here; a hinged
  // one was already freed in SetAsLoose.
  GetTransform().SetParent(nullptr, true);
}

void DetachableObject::OnCollisionEnter(const engine::Collision& collision) {
  if (!_isLoose || _isDetached) return;
  // A hanging part that hits something is the car hitting it.
  if (collision.body && ParentBody && collision.body == ParentBody->Body()) return;
  // Contacts with the car itself were dropped above, since a swinging part keeps touching it. A
  // collision without a body passes that test and is forwarded.
  if (_damageController) _damageController->HandleCollision(collision, false);
  if (_vehicle) _vehicle->GetVehicleEvents().OnEnterCollision(collision);
}

}  // namespace game
