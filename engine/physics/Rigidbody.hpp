#pragma once
// A dynamic (or kinematic) body for its game object. Every non-trigger
// Collider on the object and below it (up to another Rigidbody) becomes one
// of its shapes. After each physics step the body's pose is written to the
// object; a kinematic body glides to its object's pose instead, and moving a
// dynamic body's object from code teleports the body there.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsBodyOwner.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {

class Collider;
class PhysicsBody;

class Rigidbody : public Component, public PhysicsBodyOwner {
 public:
  float Mass() const { return _mass; }
  void SetMass(float mass);
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);
  // RigidbodyConstraints bits: 10 freezes X and Z position.
  std::uint32_t Constraints() const { return _constraints; }
  void SetConstraints(std::uint32_t mask);
  // In the object's local frame; the origin until set.
  glm::vec3 CenterOfMass() const { return _centerOfMass; }
  void SetCenterOfMass(const glm::vec3& local);
  glm::vec3 WorldCenterOfMass() const;

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // Teleports the body and its object.
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // The physics body (null while disabled).
  PhysicsBody* Body() const { return _body; }

  void Visit(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  void BeforePhysicsStep(PhysicsBody& body) override;
  void AfterPhysicsStep(PhysicsBody& body) override;
  void OnPhysicsContact(ContactPhase phase, const Collision& collision) override;
  void OnPhysicsTrigger(ContactPhase phase, PhysicsBody& otherBody, Collider* otherCollider) override;

 private:
  friend class Collider;
  int AttachCollider(Collider& collider);
  void DetachCollider(Collider& collider, int shapeId);
  void ApplySettings();

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  std::uint32_t _constraints = 0;
  glm::vec3 _centerOfMass{0.0f};

  PhysicsBody* _body = nullptr;
  std::vector<Collider*> _colliders;
  glm::vec3 _lastPosition{0.0f};
  glm::quat _lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
