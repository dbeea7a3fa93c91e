/*
 * Joins two bodies, or one body and the world, with a Bullet hinge constraint, and adds the spring
 * and the breaking that surround it. The constructor puts the constraint into the world; PreStep
 * then sets the breaking threshold, measures the speed and queues the spring's torque on the
 * bodies before the sub-steps run. PostStep notices when Bullet has disabled the constraint and
 * detaches it. After that the hinge object lives on without a constraint, so the methods that use
 * it test for null first.
 */
#include "engine/physics/PhysicsHinge.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/PhysicsBodyImpl.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace engine {

using bt::ToBt;

struct PhysicsHinge::Impl {
  PhysicsWorld* world = nullptr;
  PhysicsBody* a = nullptr;
  PhysicsBody* b = nullptr;
  std::unique_ptr<btHingeConstraint> hinge;
  bool useSpring = false;
  float spring = 0.0f, damper = 0.0f, target = 0.0f;  // target in radians
  // Infinity means unbreakable; PreStep turns it into Bullet's own largest value.
  float breakForce = INFINITY, breakTorque = INFINITY;
  float previousAngle = 0.0f;
  bool hasPrevious = false;
  float angularSpeed = 0.0f;  // rad/s, from the last two steps
  bool broken = false;
  // A one-time signal that TakeBrokenNow clears on reading, while `broken` stays set.
  bool brokenNow = false;

  // Bullet's hinge turns about the Z axis of its joint frame, which is column 2; A's rotation then
  // brings it into the world.
  btVector3 WorldAxis() const {
    return hinge->getRigidBodyA().getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
  }
};

PhysicsHinge::PhysicsHinge(PhysicsWorld& world, PhysicsBody& a, PhysicsBody* b, const glm::vec3& anchor,
                           const glm::vec3& axis)
    : _impl(std::make_unique<Impl>()) {
  _impl->world = &world;
  _impl->a = &a;
  _impl->b = b;
  // Both bodies need a rigid body here, which a trigger does not have.
  btRigidBody& rigidA = *a.Internal().rigid;
  // Anchor and axis come in a's origin frame; Bullet wants the centre-of-mass frame.
  const btVector3 pivotA = ToBt(anchor) - a.Internal().centerOfMass;
  // A zero axis cannot be normalized, so X is used instead.
  const btVector3 axisA = ToBt(axis).fuzzyZero() ? btVector3(1, 0, 0) : ToBt(axis).normalized();
  if (b) {
    btRigidBody& rigidB = *b->Internal().rigid;
    // Carries A's pivot and axis into B's centre-of-mass frame at the current poses, so the two
    // ends of the joint coincide when it is created.
    const btTransform toB = rigidB.getWorldTransform().inverse() * rigidA.getWorldTransform();
    const btVector3 pivotB = toB * pivotA;
    const btVector3 axisB = toB.getBasis() * axisA;
    _impl->hinge = std::make_unique<btHingeConstraint>(rigidA, rigidB, pivotA, pivotB, axisA, axisB);
  } else {
    _impl->hinge = std::make_unique<btHingeConstraint>(rigidA, pivotA, axisA);
  }
  // The `true` turns off collision between the linked bodies, which often overlap at the joint.
  world.Internal().world.addConstraint(_impl->hinge.get(), true);
}

PhysicsHinge::~PhysicsHinge() { Detach(); }

// The bounds may come in either order: 30 and -45 give the range -45 to 30.
void PhysicsHinge::SetLimits(bool use, float minDegrees, float maxDegrees) {
  if (!_impl->hinge) return;
  if (use) _impl->hinge->setLimit(glm::radians(std::min(minDegrees, maxDegrees)), glm::radians(std::max(minDegrees, maxDegrees)));
  else _impl->hinge->setLimit(1.0f, -1.0f);  // low > high: free
}

void PhysicsHinge::SetSpring(bool use, float spring, float damper, float targetDegrees) {
  _impl->useSpring = use;
  _impl->spring = spring;
  _impl->damper = damper;
  _impl->target = glm::radians(targetDegrees);
}

void PhysicsHinge::SetBreakForce(float force, float torque) {
  _impl->breakForce = force;
  _impl->breakTorque = torque;
}

float PhysicsHinge::AngleDegrees() const { return _impl->hinge ? glm::degrees(_impl->hinge->getHingeAngle()) : 0.0f; }

float PhysicsHinge::AngularVelocityDegrees() const { return glm::degrees(_impl->angularSpeed); }

bool PhysicsHinge::IsBroken() const { return _impl->broken; }
bool PhysicsHinge::TakeBrokenNow() { return std::exchange(_impl->brokenNow, false); }

// Must run before the sub-steps, because the queued torque is applied during them.
void PhysicsHinge::PreStep() {
  auto& h = _impl->hinge;
  if (!h || _impl->broken) return;
  const float dt = _impl->world->LastStepDelta() / static_cast<float>(_impl->world->SubSteps());
  // Bullet compares one impulse per sub-step on every row of the joint.
  const float limit = std::min(_impl->breakForce, _impl->breakTorque);
  // Force times time gives impulse: a limit of 100 with a 0.02 s step in 4 sub-steps is 100 *
  // 0.005 = 0.5. Bullet has one threshold, so the smaller of the two limits rules.
  h->setBreakingImpulseThreshold(std::isfinite(limit) ? limit * dt : SIMD_INFINITY);
  const float angle = h->getHingeAngle();
  const float stepDt = _impl->world->LastStepDelta();
  // The first step has no earlier angle and reports zero speed. This comes before the spring
  // check, so the speed is known without a spring too.
  _impl->angularSpeed = _impl->hasPrevious && stepDt > 0.0f ? (angle - _impl->previousAngle) / stepDt : 0.0f;
  _impl->previousAngle = angle;
  _impl->hasPrevious = true;
  if (!_impl->useSpring) return;
  const float speed = _impl->angularSpeed;
  // With spring 10, damper 1, target 0, angle 0.5 and speed 2 the torque is -5 - 2 = -7, back
  // toward the target.
  const float torque = -_impl->spring * (angle - _impl->target) - _impl->damper * speed;
  // Turning A about the axis raises Bullet's hinge angle: push A with the torque, B against it.
  const btVector3 t = _impl->WorldAxis() * torque;
  _impl->a->Internal().pendingTorque += t;
  if (_impl->b) _impl->b->Internal().pendingTorque -= t;
  // A sleeping body is not simulated, so the torque would do nothing to it.
  _impl->a->WakeUp();
  if (_impl->b) _impl->b->WakeUp();
}

void PhysicsHinge::PostStep() {
  if (_impl->hinge && !_impl->broken && !_impl->hinge->isEnabled()) {
    _impl->broken = true;
    _impl->brokenNow = true;
    Detach();
  }
}

// The world holds a raw pointer, so the constraint is removed there before it is freed. Calling
// this twice is harmless, as happens when a broken hinge is destroyed.
void PhysicsHinge::Detach() {
  if (!_impl->hinge) return;
  _impl->world->Internal().world.removeConstraint(_impl->hinge.get());
  _impl->hinge.reset();
}

bool PhysicsHinge::Involves(const PhysicsBody* body) const { return body == _impl->a || body == _impl->b; }

}  // namespace engine
