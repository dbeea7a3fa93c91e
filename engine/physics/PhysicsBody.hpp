#pragma once
// One object in the physics world: a static collider, a dynamic or kinematic
// rigid body (one or more shapes, compounded), or a trigger volume. Created and
// destroyed by PhysicsWorld; components own one each. Poses are those of the
// owning object's origin, not of the centre of mass.

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/ShapeDesc.hpp"

namespace engine {

class PhysicsWorld;
class PhysicsBodyOwner;

enum class BodyType { Static, Dynamic, Kinematic, Trigger };

class PhysicsBody {
 public:
  struct Impl;

  PhysicsBody(PhysicsWorld& world, BodyType type);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  BodyType Type() const;
  bool IsTrigger() const { return Type() == BodyType::Trigger; }
  // A volume carried by a body meets static triangle meshes (the ground, the buildings)
  // unless this is turned off, before its first shape is added.
  void SetMeetsStaticMeshes(bool meets);
  bool MeetsStaticMeshes() const;
  PhysicsWorld& World() const;

  // Who hears about steps, contacts and triggers; the Rigidbody reported in hits.
  void SetOwner(PhysicsBodyOwner* owner);
  PhysicsBodyOwner* Owner() const;
  void SetRigidbody(Rigidbody* rigidbody);
  Rigidbody* GetRigidbody() const;

  // Shapes. Ids stay valid until removed. A dynamic body turns a triangle mesh
  // into its convex hull (a moving concave mesh is not supported).
  int AddShape(const ShapeDesc& desc);
  void RemoveShape(int shapeId);
  void ReplaceShape(int shapeId, const ShapeDesc& desc);
  int ShapeCount() const;
  // The collider and layer of the shape at `index` in hit order (see RaycastHit::shapeIndex).
  Collider* ColliderAt(int index) const;
  int LayerAt(int index) const;

  // The body's own layer, used by the collision matrix.
  void SetLayer(int layer);
  int Layer() const;

  void SetPose(const glm::vec3& position, const glm::quat& rotation);  // teleports
  // Kinematic bodies: glide to this pose over the next fixed step, pushing what is in the way.
  void MoveKinematic(const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  // Dynamics (no effect on static and trigger bodies).
  void SetMass(float mass);
  float Mass() const;
  void SetCenterOfMass(const glm::vec3& local);
  glm::vec3 CenterOfMass() const;
  glm::vec3 WorldCenterOfMass() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 Velocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
  // Drag is a decay rate per second: v *= exp(-drag * dt).
  void SetDrag(float drag);
  float Drag() const;
  void SetAngularDrag(float drag);
  float AngularDrag() const;
  void SetUseGravity(bool use);
  bool UseGravity() const;
  void SetKinematic(bool kinematic);
  bool IsKinematic() const;
  // A RigidbodyConstraints mask; frozen velocity components are cleared at once.
  void SetConstraints(std::uint32_t mask);
  std::uint32_t Constraints() const;
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

  Impl& Internal() { return *_impl; }
  const Impl& Internal() const { return *_impl; }

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
