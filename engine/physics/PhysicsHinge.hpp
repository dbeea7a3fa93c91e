#pragma once
// A hinge between two bodies (or a body and the world) with optional angle
// limits, a spring toward a target angle and a break force. Created by
// PhysicsWorld::CreateHinge; the HingeJoint component drives one.

#include <memory>

#include <glm/vec3.hpp>

namespace engine {

class PhysicsBody;
class PhysicsWorld;

class PhysicsHinge {
 public:
  struct Impl;

  PhysicsHinge(PhysicsWorld& world, PhysicsBody& a, PhysicsBody* b, const glm::vec3& anchor, const glm::vec3& axis);
  ~PhysicsHinge();
  PhysicsHinge(const PhysicsHinge&) = delete;
  PhysicsHinge& operator=(const PhysicsHinge&) = delete;

  // Degrees, measured from the pose at creation.
  void SetLimits(bool use, float minDegrees, float maxDegrees);
  // Torque = -spring * (angle - target) - damper * angular speed, in N*m per radian and per rad/s.
  void SetSpring(bool use, float spring, float damper, float targetDegrees);
  // The hinge breaks when holding the bodies takes more than this force (N) or torque (N*m).
  void SetBreakForce(float force, float torque);

  float AngleDegrees() const;
  float AngularVelocityDegrees() const;
  bool IsBroken() const;
  // True once, on the step the hinge broke.
  bool TakeBrokenNow();

  // Called by PhysicsWorld.
  void PreStep();
  void PostStep();
  void Detach();
  bool Involves(const PhysicsBody* body) const;

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
