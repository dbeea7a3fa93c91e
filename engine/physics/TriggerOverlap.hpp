#pragma once
// Trigger pairs need to know only whether the two shapes overlap, never where or
// how deep: an exact overlap test is far cheaper than Bullet's contact generation,
// above all for a car's sensor volumes against the city's triangle meshes.
// Included only by engine/physics sources.

#include <btBulletDynamicsCommon.h>

namespace engine {

// Boxes, spheres, triangle meshes and compounds of them; of a pair, at most one side may hold meshes.
bool TriggerOverlapHandles(const btCollisionShape& a, const btCollisionShape& b);

// Whether the shape is a triangle mesh or a compound holding one.
bool ShapeHoldsMesh(const btCollisionShape& shape);

// Whether the shapes of the two objects, where they stand now, overlap (touching counts).
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);

// Keeps one point in its manifold while the pair overlaps and none while it is apart:
// all the trigger bookkeeping reads.
class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
 public:
  TriggerOverlapAlgorithm(btDispatcher& dispatcher, const btCollisionObject* a, const btCollisionObject* b);
  ~TriggerOverlapAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(_manifold); }

 private:
  btPersistentManifold* _manifold;
};

}  // namespace engine
