/*
 * Keeps a physics hinge alive while its component is enabled and unbroken. Start and OnEnable lead
 * to Build, which creates the hinge in the scene's world, and Apply pushes the stored limits,
 * spring and break forces into it; OnDisable and a break lead to Release. The setters store their
 * values first, so they can be called before a hinge exists and Build picks them up.
 */
#include "engine/physics/HingeJoint.hpp"

#include <cmath>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsHinge.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

STREETLINE_COMPONENT(HingeJoint);

void JointLimits::Visit(Archive& a) {
  a.Field("min", min);
  a.Field("max", max);
}

void HingeSpring::Visit(Archive& a) {
  a.Field("spring", spring);
  a.Field("damper", damper);
  a.Field("targetPosition", targetPosition);
}

void HingeJoint::Visit(Archive& a) {
  a.Field("_connectedBody", _connectedBody);
  a.Field("_anchor", _anchor);
  a.Field("_axis", _axis);
  a.Field("_useLimits", _useLimits);
  a.Field("_limits", _limits);
  a.Field("_useSpring", _useSpring);
  a.Field("_spring", _spring);
  a.Field("_breakForce", _breakForce);
  a.Field("_breakTorque", _breakTorque);
}

// Built on Start, once every body of a loaded template exists.
void HingeJoint::Start() {
  _started = true;
  Build();
}

void HingeJoint::OnEnable() {
  if (_started) Build();
}

void HingeJoint::OnDisable() { Release(); }

void HingeJoint::Build() {
  // A broken joint stays broken: enabling the component again does not rebuild it.
  if (_hinge || _broken) return;
  Rigidbody* own = GetComponent<Rigidbody>();
  if (!own || !own->Body()) {
    log::Warning("[HingeJoint::Build] {0} needs an enabled Rigidbody", GetGameObject()->Name());
    return;
  }
  Rigidbody* other = _connectedBody.Get();
  _world = &PhysicsWorld::Of(*GetGameObject()->GetScene());
  // A body's pose carries no scale, so the anchor is scaled here: 0.5 along x at scale 2 sits 1.0
  // from the origin. Without a connected body the hinge gets null for its second end.
  _hinge = _world->CreateHinge(*own->Body(), other ? other->Body() : nullptr, _anchor * GetTransform().LossyScale(), _axis);
  if (!_hinge) return;
  _world->AddStepListener(this);
  Apply();
}

void HingeJoint::Release() {
  // _world is set even when CreateHinge gave nothing, so it decides whether there is anything to
  // undo, and _hinge is tested by itself.
  if (!_world) return;
  _world->RemoveStepListener(this);
  if (_hinge) _world->DestroyHinge(_hinge);
  _hinge = nullptr;
  _world = nullptr;
}

void HingeJoint::Apply() {
  if (!_hinge) return;
  _hinge->SetLimits(_useLimits, _limits.min, _limits.max);
  _hinge->SetSpring(_useSpring, _spring.spring, _spring.damper, _spring.targetPosition);
  _hinge->SetBreakForce(_breakForce, _breakTorque);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  if (_hinge) {
    Release();
    Build();
  }
}
// Stored only: a hinge already built keeps its old anchor until the next Build, and the axis
// likewise.
void HingeJoint::SetAnchor(const glm::vec3& anchor) { _anchor = anchor; }
void HingeJoint::SetAxis(const glm::vec3& axis) { _axis = axis; }
void HingeJoint::SetLimits(bool use, const JointLimits& limits) {
  _useLimits = use;
  _limits = limits;
  Apply();
}
void HingeJoint::SetSpring(bool use, const HingeSpring& spring) {
  _useSpring = use;
  _spring = spring;
  Apply();
}
void HingeJoint::SetBreakForce(float force, float torque) {
  _breakForce = force;
  _breakTorque = torque;
  Apply();
}

float HingeJoint::Angle() const { return _hinge ? _hinge->AngleDegrees() : 0.0f; }
float HingeJoint::Velocity() const { return _hinge ? _hinge->AngularVelocityDegrees() : 0.0f; }

void HingeJoint::PostPhysicsStep(float /*dt*/) {
  if (!_hinge || !_hinge->TakeBrokenNow()) return;
  // The event comes last, so that a handler finds the hinge gone and IsBroken() true.
  _broken = true;
  const float force = _breakForce;
  Release();
  SetEnabled(false);
  Broken.Raise(force);
}

}  // namespace engine
