#pragma once
// Bullet side of PhysicsWorld. Included only by engine/physics sources.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/PhysicsBodyOwner.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

// Broadphase filter: the layer matrix, and no pairs that can never report
// (trigger with trigger, trigger with a static collider).
struct LayerOverlapFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// One touching pair during a fixed step; `a` has the lower body id.
struct ContactPair {
  PhysicsBody* a = nullptr;
  PhysicsBody* b = nullptr;
  bool trigger = false;
  bool touchingNow = false;
  bool touchingBefore = false;
  bool awake = false;         // at least one side was simulated this step
  int lastTick = -1;          // sub-step whose points `contacts` holds
  bool relativeSet = false;
  std::vector<ContactPoint> contacts;  // seen from a
  btVector3 impulseOnA{0, 0, 0};
  btVector3 relativeVelocityOfA{0, 0, 0};  // v(b) - v(a) at the first contact
};

struct PendingCallback {
  ContactPhase phase = ContactPhase::Enter;
  PhysicsBody* a = nullptr;
  PhysicsBody* b = nullptr;
  std::uint64_t idA = 0;
  std::uint64_t idB = 0;
  bool trigger = false;
  Collision forA;
};

// Bullet's default pools hold 4096 manifolds and 4096 algorithms up front (4 MB, every page
// written); a city's worth of touching pairs needs a few hundred, and past the pool Bullet
// allocates one at a time.
inline btDefaultCollisionConstructionInfo CollisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

// Bullet skips pairs whose both sides sleep. A trigger that stands on its own is left asleep
// (nothing recomputes its bounds every step), yet still sees a car parked inside it.
// A trigger pair gets an overlap test instead of contact generation where its shapes allow.
struct TriggerAwareDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      btPersistentManifold* shared, ebtDispatcherQueryType type) override;
};

// What lies around one body, gathered once for the many short rays it casts in a step
// (a car's wheels). Each object keeps the bounds the broadphase tree holds for it.
struct NearbyObject {
  btCollisionObject* object = nullptr;
  btVector3 min, max;
};

struct NearbyObjects {
  int tick = -1;
  std::uint64_t layoutVersion = 0;
  QueryFilter filter;
  btVector3 min{0, 0, 0}, max{0, 0, 0};
  std::vector<NearbyObject> objects;  // in the order the broadphase walks its tree
};

struct PhysicsWorld::Impl {
  PhysicsWorld* self = nullptr;
  btDefaultCollisionConfiguration configuration{CollisionPools()};
  TriggerAwareDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  LayerOverlapFilter overlapFilter;
  LayerCollisionMatrix matrix;

  std::map<std::uint64_t, std::unique_ptr<PhysicsBody>> bodies;  // by id: a stable order
  // The bodies that are not static, in id order: the per-step passes walk only these,
  // so a city of static colliders costs nothing per step.
  std::map<std::uint64_t, PhysicsBody*> movers;
  // Bodies destroyed and listeners removed so far: a walk over a snapshot re-checks
  // its entries only after one.
  std::uint64_t removals = 0;
  // The dynamic bodies and the kinematic ones with a target, for the sub-steps of this step.
  std::vector<PhysicsBody::Impl*> stepDynamics, stepKinematic;
  std::uint64_t nextBodyId = 1;
  std::vector<std::unique_ptr<PhysicsHinge>> hinges;
  std::vector<PhysicsStepListener*> listeners;
  int subSteps = PhysicsWorld::kDefaultSubSteps;
  float lastDelta = 0.0f;
  int tick = 0;

  // Bumped whenever a body enters or leaves the broadphase or is placed by hand:
  // gathered surroundings older than that are stale.
  std::uint64_t layoutVersion = 0;
  std::map<std::uint64_t, NearbyObjects> nearby;  // by body id

  std::map<std::pair<std::uint64_t, std::uint64_t>, ContactPair> pairs;
  std::vector<PendingCallback> pending;

  explicit Impl(PhysicsWorld* owner);
  bool IsAlive(const PhysicsBody* body, std::uint64_t id) const;
  void CollectContacts();
  void BuildCallbacks();
  void DeliverCallbacks();
  void ForgetBody(const PhysicsBody* body);
  // Puts a body that never moves by itself (a static collider, a volume standing on its own)
  // in the broadphase only. Bullet walks its list of objects several times per sub-step
  // (bounds, islands, kinematic state) and a city holds over a thousand such bodies; nothing
  // on that list concerns them. Bullet's own removal takes them out again.
  void AddStandingObject(btCollisionObject& object, int group, int mask);
  // The surroundings of `body` that cover the segment from..to, gathered anew when stale.
  const NearbyObjects& NearbyFor(const PhysicsBody& body, const QueryFilter& filter, const btVector3& from,
                                 const btVector3& to);
};

// The PhysicsBody a Bullet object belongs to (null for foreign objects).
inline PhysicsBody* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
