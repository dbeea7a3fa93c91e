#pragma once
// Base of the shape components. A collider below an enabled Rigidbody becomes
// one shape of that body; otherwise it is a static collider of its own, which
// stays where it was placed (call SyncPose after moving one). A trigger is
// always a volume of its own that follows its object every step.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsBodyOwner.hpp"
#include "engine/physics/ShapeDesc.hpp"

namespace engine {

class PhysicsBody;
class Rigidbody;

class Collider : public Component, public PhysicsBodyOwner {
 public:
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& center);
  // A trigger on a moving body meets static triangle meshes (the ground, the buildings)
  // while this is on; a sensor that looks only for smaller things turns it off.
  bool MeetsStaticMeshes() const { return _meetsStaticMeshes; }
  void SetMeetsStaticMeshes(bool meets);
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);

  // The layer of the collider's game object.
  int Layer() const;
  // The enabled Rigidbody this collider moves with, if any.
  Rigidbody* GetAttachedRigidbody() const;
  // The physics body holding this collider's shape (null while disabled).
  PhysicsBody* Body() const;

  // Re-reads the object's pose into a static collider.
  void SyncPose();
  // Rebuilds the shape after its size, layer or scale changed.
  void Refresh();

  void Visit(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  void BeforePhysicsStep(PhysicsBody& body) override;
  void OnPhysicsContact(ContactPhase phase, const Collision& collision) override;
  void OnPhysicsTrigger(ContactPhase phase, PhysicsBody& otherBody, Collider* otherCollider) override;

 protected:
  // Fills in the shape type and sizes (in the object's own units).
  virtual void Describe(ShapeDesc& desc) const = 0;
  // False while there is nothing to build yet (a mesh collider without a mesh).
  virtual bool HasShape() const { return true; }

 private:
  friend class Rigidbody;
  void Attach();
  void Detach();
  // The shape, posed in the frame of `bodyOwner` (null: the collider's own object).
  ShapeDesc MakeDesc(const Component* bodyOwner) const;

  bool _isTrigger = false;
  bool _meetsStaticMeshes = true;
  glm::vec3 _center{0.0f};
  float _friction = 0.6f;
  float _bounciness = 0.0f;

  Rigidbody* _attachedTo = nullptr;
  PhysicsBody* _ownBody = nullptr;
  int _shapeId = 0;
  bool _live = false;  // between OnEnable and OnDisable
  // The pose a trigger's body was last given before a step.
  bool _synced = false;
  glm::vec3 _syncedPosition{0};
  glm::quat _syncedRotation{1, 0, 0, 0};
};

}  // namespace engine
