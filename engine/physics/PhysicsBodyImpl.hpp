#pragma once
// Bullet side of PhysicsBody. Included only by engine/physics sources.

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsBody.hpp"

namespace engine {

struct PhysicsShapeRecord {
  int id = 0;
  Collider* owner = nullptr;
  int layer = 0;
  btTransform local = btTransform::getIdentity();  // relative to the body's origin
  float friction = 0.6f;
  float restitution = 0.0f;
  // A triangle mesh's shape is its cooked mesh's, shared with every body built from the same mesh.
  std::shared_ptr<btCollisionShape> shape;
  bool smoothsEdges = false;  // a mesh with inner-edge data: its contacts go through the edge filter
};

struct PhysicsBody::Impl {
  PhysicsWorld* world = nullptr;
  PhysicsBody* self = nullptr;
  std::uint64_t id = 0;
  BodyType type = BodyType::Static;
  PhysicsBodyOwner* owner = nullptr;
  Rigidbody* rigidbody = nullptr;
  bool meetsStaticMeshes = true;

  std::vector<PhysicsShapeRecord> shapes;  // in compound child order
  int nextShapeId = 1;
  std::unique_ptr<btCompoundShape> compound;
  bool usesCompound = false;

  std::unique_ptr<btRigidBody> rigid;        // static, dynamic, kinematic
  std::unique_ptr<btCollisionObject> ghost;  // trigger
  btCollisionObject* object = nullptr;
  bool inWorld = false;

  int layer = 0;
  std::uint32_t shapeLayerMask = 0;  // layers of all shapes, for query pre-filtering
  float mass = 1.0f;
  btVector3 centerOfMass{0, 0, 0};
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool kinematic = false;
  std::uint32_t constraints = 0;
  btTransform originPose = btTransform::getIdentity();  // pose while out of the world

  // Forces added during the fixed step, applied on every sub-step (world frame, about the centre of mass).
  btVector3 pendingForce{0, 0, 0};
  btVector3 pendingTorque{0, 0, 0};
  // A kinematic body moves from its pose at the step's start to its target, spread over the sub-steps.
  bool hasKinematicTarget = false;
  btTransform kinematicFrom = btTransform::getIdentity();
  btTransform kinematicTo = btTransform::getIdentity();

  // Velocities at the start of the current sub-step, for impact speeds.
  btVector3 preStepVelocity{0, 0, 0};
  btVector3 preStepAngularVelocity{0, 0, 0};

  // Centre-of-mass frame <-> origin frame.
  btTransform ComOffset() const { return btTransform(btQuaternion::getIdentity(), centerOfMass); }
  btTransform OriginTransform() const;
  int ShapeIndexFromHit(int partId, int index) const;
  void Rebuild();
  void AddToWorld();
  void RemoveFromWorld();
  void ApplyMassProperties();
  void ApplyFactors();
  void ApplyDamping();
  void RefreshFilter();
  bool IsDynamic() const { return type == BodyType::Dynamic && !kinematic; }
};

}  // namespace engine
