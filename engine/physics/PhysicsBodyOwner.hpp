#pragma once
// What a physics body tells the object that owns it (a Rigidbody or a
// Collider component, or a test). All calls come from PhysicsWorld on the main
// thread, around and after each fixed step.

namespace engine {

class Collider;
class Collision;
class PhysicsBody;

enum class ContactPhase { Enter, Stay, Exit };

class PhysicsBodyOwner {
 public:
  virtual ~PhysicsBodyOwner() = default;

  // Before the simulation: push the object's pose into a static, kinematic or trigger body.
  virtual void BeforePhysicsStep(PhysicsBody& /*body*/) {}
  // After the simulation: pull a dynamic body's pose into the object.
  virtual void AfterPhysicsStep(PhysicsBody& /*body*/) {}
  // Contact with another solid body, seen from this body.
  virtual void OnPhysicsContact(ContactPhase /*phase*/, const Collision& /*collision*/) {}
  // A trigger overlap: sent to the trigger's owner with the collider inside it,
  // and to that collider's owner with the trigger.
  virtual void OnPhysicsTrigger(ContactPhase /*phase*/, PhysicsBody& /*otherBody*/, Collider* /*otherCollider*/) {}
};

}  // namespace engine
