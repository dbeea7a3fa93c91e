#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/PhysicsBodyImpl.hpp"
#include "engine/physics/PhysicsHinge.hpp"
#include "engine/physics/PhysicsStepListener.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"
#include "engine/physics/TriggerOverlap.hpp"

namespace engine {

using bt::ToBt;
using bt::ToGlm;

namespace {

// Before each Bullet sub-step: remember velocities for impact speeds and
// re-apply the forces of the fixed step (Bullet clears them after each call).
void PreTick(btDynamicsWorld* world, btScalar /*h*/) {
  auto& impl = *static_cast<PhysicsWorld::Impl*>(world->getWorldUserInfo());
  for (PhysicsBody::Impl* dynamic : impl.stepDynamics) {
    auto& b = *dynamic;
    b.preStepVelocity = b.rigid->getLinearVelocity();
    b.preStepAngularVelocity = b.rigid->getAngularVelocity();
    if (!b.pendingForce.fuzzyZero()) b.rigid->applyCentralForce(b.pendingForce);
    if (!b.pendingTorque.fuzzyZero()) b.rigid->applyTorque(b.pendingTorque);
  }
}

// Bullet calls this for new contacts on objects with CF_CUSTOM_MATERIAL_CALLBACK (our meshes).
bool AdjustMeshEdgeContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                           const btCollisionObjectWrapper* w1, int part1, int index1) {
  btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  return true;
}

void PostTick(btDynamicsWorld* world, btScalar /*h*/) {
  static_cast<PhysicsWorld::Impl*>(world->getWorldUserInfo())->CollectContacts();
}

}  // namespace

bool LayerOverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const PhysicsBody* bodyA = BodyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const PhysicsBody* bodyB = BodyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  if (!bodyA || !bodyB) return true;
  // A trigger carried by a moving body (a car's sensor volume) meets what it
  // drives into, static or trigger; two volumes that stand still never meet.
  const bool aRides = bodyA->IsTrigger() && bodyA->GetRigidbody();
  const bool bRides = bodyB->IsTrigger() && bodyB->GetRigidbody();
  // A volume carried by a body sits in it (a car's sensors): neither side hears of that meeting.
  if (aRides != bRides && bodyA->GetRigidbody() == bodyB->GetRigidbody()) return false;
  if (bodyA->IsTrigger() && bodyB->IsTrigger()) return aRides != bRides;
  // Two static bodies never touch: no pair to keep and walk every step.
  if (bodyA->Type() == BodyType::Static && bodyB->Type() == BodyType::Static) return false;
  const auto meshBlocked = [](const PhysicsBody* volume, const btBroadphaseProxy* other) {
    return !volume->MeetsStaticMeshes() &&
           ShapeHoldsMesh(*static_cast<const btCollisionObject*>(other->m_clientObject)->getCollisionShape());
  };
  if (aRides && bodyB->Type() == BodyType::Static && meshBlocked(bodyA, b)) return false;
  if (bRides && bodyA->Type() == BodyType::Static && meshBlocked(bodyB, a)) return false;
  if (bodyA->IsTrigger() && bodyB->Type() == BodyType::Static) return aRides;
  if (bodyB->IsTrigger() && bodyA->Type() == BodyType::Static) return bRides;
  // A kinematic body is moved by code: against another body that nothing pushes
  // either (static or kinematic) it has no contact to solve or report.
  const bool aFixed = bodyA->Type() != BodyType::Dynamic, bFixed = bodyB->Type() != BodyType::Dynamic;
  if (aFixed && bFixed && !bodyA->IsTrigger() && !bodyB->IsTrigger()) return false;
  return true;
}

bool TriggerAwareDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  const auto awake = [](const btCollisionObject* o) {
    const PhysicsBody* body = BodyOf(o);
    return o->isActive() || (body && body->IsTrigger());
  };
  if (!awake(a) && !awake(b)) return false;
  return a->checkCollideWith(b) && b->checkCollideWith(a);
}

btCollisionAlgorithm* TriggerAwareDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                           const btCollisionObjectWrapper* b,
                                                           btPersistentManifold* shared,
                                                           ebtDispatcherQueryType type) {
  const btCollisionObject* objectA = a->getCollisionObject();
  const btCollisionObject* objectB = b->getCollisionObject();
  const PhysicsBody* bodyA = BodyOf(objectA);
  const PhysicsBody* bodyB = BodyOf(objectB);
  // Only a whole pair of bodies: a compound's children and one-off queries keep Bullet's algorithms.
  const bool wholePair = type == BT_CONTACT_POINT_ALGORITHMS && !shared &&
                         a->getCollisionShape() == objectA->getCollisionShape() &&
                         b->getCollisionShape() == objectB->getCollisionShape();
  if (wholePair && bodyA && bodyB && (bodyA->IsTrigger() || bodyB->IsTrigger()) &&
      TriggerOverlapHandles(*a->getCollisionShape(), *b->getCollisionShape()))
    return new (allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm)))
        TriggerOverlapAlgorithm(*this, objectA, objectB);
  return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
}

PhysicsWorld::Impl::Impl(PhysicsWorld* owner) : self(owner) {
  world.setGravity(btVector3(0, -9.81f, 0));
  // Static bodies keep their bounds until they are moved; only awake ones are refreshed per step.
  world.setForceUpdateAllAabbs(false);
  // Stretch a moving body's broadphase box ahead of it by half its size: a car at speed
  // otherwise leaves its box every sub-step, and each re-insert searches the whole city
  // for new pairs. Only the broadphase grows; contacts and trigger overlaps are exact.
  broadphase.setVelocityPrediction(0.5f);
  world.getPairCache()->setOverlapFilterCallback(&overlapFilter);
  world.setInternalTickCallback(PreTick, this, true);
  world.setInternalTickCallback(PostTick, this, false);
  gContactAddedCallback = AdjustMeshEdgeContact;
  // Push penetrations apart by position, not velocity: no bounce out of a deep landing.
  world.getSolverInfo().m_splitImpulse = 1;
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = -0.001f;
}

void PhysicsWorld::Impl::AddStandingObject(btCollisionObject& object, int group, int mask) {
  // What Bullet does on adding a static body, less the place on the list.
  object.setActivationState(ISLAND_SLEEPING);
  object.setIslandTag(-1);
  object.setCompanionId(-1);
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  object.setBroadphaseHandle(broadphase.createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                                                    group, mask, &dispatcher));
}

bool PhysicsWorld::Impl::IsAlive(const PhysicsBody* body, std::uint64_t id) const {
  auto it = bodies.find(id);
  return it != bodies.end() && it->second.get() == body;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>(this)) {}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) { return scene.GetOrAddSystem<PhysicsWorld>(); }

PhysicsWorld::~PhysicsWorld() {
  // Joints first: they point at bodies.
  for (auto& h : _impl->hinges) h->Detach();
  _impl->hinges.clear();
  _impl->pairs.clear();
  _impl->pending.clear();
  _impl->movers.clear();
  _impl->bodies.clear();
}

void PhysicsWorld::FixedStep(float dt) {
  auto& impl = *_impl;
  impl.lastDelta = dt;
  if (dt <= 0.0f) return;

  // Owners and listeners may add or remove bodies; walk a snapshot, and look up what
  // is still there only once something has been removed.
  std::uint64_t removals = impl.removals;
  std::vector<std::pair<std::uint64_t, PhysicsBody*>> snapshot(impl.movers.begin(), impl.movers.end());
  for (auto& [id, body] : snapshot)
    if ((impl.removals == removals || impl.IsAlive(body, id)) && body->Owner()) body->Owner()->BeforePhysicsStep(*body);
  const auto listeners = impl.listeners;
  const std::uint64_t listenersTaken = impl.removals;
  const auto stillListening = [&](PhysicsStepListener* l) {
    return impl.removals == listenersTaken ||
           std::find(impl.listeners.begin(), impl.listeners.end(), l) != impl.listeners.end();
  };
  for (auto* l : listeners)
    if (stillListening(l)) l->PrePhysicsStep(dt);
  for (auto& h : impl.hinges) h->PreStep();

  // Nothing adds or removes bodies during the sub-steps: what they touch is gathered once.
  impl.stepDynamics.clear();
  impl.stepKinematic.clear();
  for (auto& [id, body] : impl.movers) {
    auto& b = body->Internal();
    if (!b.inWorld) continue;
    if (b.hasKinematicTarget) impl.stepKinematic.push_back(&b);
    if (b.rigid && b.IsDynamic()) impl.stepDynamics.push_back(&b);
  }
  const int steps = std::max(impl.subSteps, 1);
  const float h = dt / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    const float along = static_cast<float>(i + 1) / static_cast<float>(steps);
    for (PhysicsBody::Impl* kinematic : impl.stepKinematic) {
      auto& b = *kinematic;
      btTransform t;
      t.setOrigin(b.kinematicFrom.getOrigin().lerp(b.kinematicTo.getOrigin(), along));
      t.setRotation(b.kinematicFrom.getRotation().slerp(b.kinematicTo.getRotation(), along));
      b.object->setWorldTransform(t * b.ComOffset());
    }
    ++impl.tick;
    // One call per sub-step (maxSubSteps = 0): exact, and the same number every time.
    impl.world.stepSimulation(h, 0);
  }

  for (auto& [id, body] : impl.movers) {
    auto& b = body->Internal();
    b.pendingForce.setZero();
    b.pendingTorque.setZero();
    if (b.hasKinematicTarget) {
      b.hasKinematicTarget = false;
      if (b.rigid) {
        b.rigid->setLinearVelocity(btVector3(0, 0, 0));
        b.rigid->setAngularVelocity(btVector3(0, 0, 0));
      }
    }
  }
  snapshot.assign(impl.movers.begin(), impl.movers.end());
  removals = impl.removals;
  for (auto& [id, body] : snapshot)
    if ((impl.removals == removals || impl.IsAlive(body, id)) && body->Owner()) body->Owner()->AfterPhysicsStep(*body);
  for (auto& h : impl.hinges) h->PostStep();
  for (auto* l : listeners)
    if (stillListening(l)) l->PostPhysicsStep(dt);
  impl.BuildCallbacks();
}

void PhysicsWorld::AfterFixedStep() { _impl->DeliverCallbacks(); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { _impl->world.setGravity(ToBt(gravity)); }
glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_impl->world.getGravity()); }
void PhysicsWorld::SetSubSteps(int subSteps) { _impl->subSteps = std::clamp(subSteps, 1, 64); }
int PhysicsWorld::SubSteps() const { return _impl->subSteps; }
float PhysicsWorld::LastStepDelta() const { return _impl->lastDelta; }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  _impl->matrix.SetCollision(layerA, layerB, collide);
  for (auto& [id, body] : _impl->bodies) body->Internal().RefreshFilter();
}
const LayerCollisionMatrix& PhysicsWorld::Layers() const { return _impl->matrix; }

PhysicsBody* PhysicsWorld::CreateBody(BodyType type) {
  auto body = std::make_unique<PhysicsBody>(*this, type);
  const std::uint64_t id = _impl->nextBodyId++;
  body->Internal().id = id;
  PhysicsBody* raw = body.get();
  _impl->bodies.emplace(id, std::move(body));
  if (type != BodyType::Static) _impl->movers.emplace(id, raw);
  return raw;
}

void PhysicsWorld::DestroyBody(PhysicsBody* body) {
  if (!body) return;
  auto it = _impl->bodies.find(body->Internal().id);
  if (it == _impl->bodies.end() || it->second.get() != body) return;
  for (auto& h : _impl->hinges)
    if (h->Involves(body)) h->Detach();
  _impl->ForgetBody(body);
  ++_impl->removals;
  _impl->movers.erase(it->first);
  _impl->bodies.erase(it);
}

bool PhysicsWorld::Contains(const PhysicsBody* body) const {
  return body && _impl->IsAlive(body, body->Internal().id);
}

PhysicsHinge* PhysicsWorld::CreateHinge(PhysicsBody& a, PhysicsBody* b, const glm::vec3& anchor, const glm::vec3& axis) {
  if (!Contains(&a) || (b && !Contains(b)) || !a.Internal().rigid || (b && !b->Internal().rigid)) {
    log::Warning("[PhysicsWorld::CreateHinge] A hinge needs rigid bodies of this world");
    return nullptr;
  }
  _impl->hinges.push_back(std::make_unique<PhysicsHinge>(*this, a, b, anchor, axis));
  return _impl->hinges.back().get();
}

void PhysicsWorld::DestroyHinge(PhysicsHinge* hinge) {
  auto& hinges = _impl->hinges;
  auto it = std::find_if(hinges.begin(), hinges.end(), [&](const auto& h) { return h.get() == hinge; });
  if (it == hinges.end()) return;
  (*it)->Detach();
  hinges.erase(it);
}

void PhysicsWorld::AddStepListener(PhysicsStepListener* listener) {
  if (listener && std::find(_impl->listeners.begin(), _impl->listeners.end(), listener) == _impl->listeners.end())
    _impl->listeners.push_back(listener);
}

void PhysicsWorld::RemoveStepListener(PhysicsStepListener* listener) {
  std::erase(_impl->listeners, listener);
  ++_impl->removals;
}

}  // namespace engine
