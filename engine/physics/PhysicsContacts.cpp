// Contact and trigger bookkeeping of PhysicsWorld: which pairs touch during a
// fixed step, and the enter/stay/exit callbacks that follow from it.

#include <algorithm>

#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/PhysicsBodyImpl.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace engine {

using bt::ToGlm;

namespace {

// Solid contacts this close count as touching, so a resting body does not
// flicker between enter and exit; trigger overlaps need real penetration.
constexpr float kTouchDistance = 0.01f;

// Dynamic bodies use their velocity from before the solver acted on this sub-step.
btVector3 PointVelocity(const PhysicsBody::Impl& b, const btVector3& point) {
  // The arm starts at the centre of mass because the point's velocity is v + w x r. A spin of (0,
  // 0, 2) rad/s with an arm of (1, 0, 0) adds (0, 2, 0).
  if (!b.rigid) return btVector3(0, 0, 0);
  const btVector3 arm = point - b.rigid->getCenterOfMassPosition();
  // The solver does not change the velocity of a static or kinematic body, so the current one
  // serves. A dynamic body has already been slowed by the impact when contacts are read, hence the
  // saved values below.
  if (!b.IsDynamic()) return b.rigid->getVelocityInLocalPoint(arm);
  return b.preStepVelocity + b.preStepAngularVelocity.cross(arm);
}

// A trigger counts as awake even while Bullet lets a standing one sleep.
bool IsAwake(const PhysicsBody::Impl& b) {
  // A static body never makes a pair awake. A sleeping crate on the ground therefore counts as
  // asleep, and BuildCallbacks leaves out its Stay reports.
  return b.type == BodyType::Trigger || (b.object && b.object->isActive() && b.type != BodyType::Static);
}

// A trigger manifold can keep a point from an earlier sub-step after the shapes have parted
// (its exit then waits on the broadphase); shapes whose bounds are apart do not overlap.
bool BoundsOverlapNow(const btCollisionObject* a, const btCollisionObject* b) {
  // Both boxes are computed afresh from the current transforms. The broadphase's stored bounds can
  // lag behind or be enlarged, which would keep the stale overlap alive.
  btVector3 minA, maxA, minB, maxB;
  a->getCollisionShape()->getAabb(a->getWorldTransform(), minA, maxA);
  b->getCollisionShape()->getAabb(b->getWorldTransform(), minB, maxB);
  return TestAabbAgainstAabb2(minA, maxA, minB, maxB);
}

// Turns A's view of a contact into B's: normals, impulse and relative velocity change sign, and
// the two sides trade places. A normal of (0, 1, 0) into A becomes (0, -1, 0) into B. Separation,
// point and the scalar impulse of a contact point stay as they are.
Collision MirrorOf(const Collision& forA) {
  Collision forB;
  forB.contacts.reserve(forA.contacts.size());
  for (const auto& c : forA.contacts) {
    ContactPoint m = c;
    m.normal = -c.normal;
    std::swap(m.thisCollider, m.otherCollider);
    forB.contacts.push_back(m);
  }
  forB.relativeVelocity = -forA.relativeVelocity;
  forB.impulse = -forA.impulse;
  forB.body = forA.thisBody;
  forB.thisBody = forA.body;
  forB.collider = forB.contacts.empty() ? nullptr : forB.contacts.front().otherCollider;
  forB.rigidbody = forB.body ? forB.body->GetRigidbody() : nullptr;
  return forB;
}

}  // namespace

// Folds Bullet's manifolds into one ContactPair per two bodies. Flags are raised here and lowered
// in BuildCallbacks, so repeated calls within one tick add up: a touch in one sub-step is enough
// for the whole step.
void PhysicsWorld::Impl::CollectContacts() {
  const int count = dispatcher.getNumManifolds();
  for (int m = 0; m < count; ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    PhysicsBody* body0 = BodyOf(manifold->getBody0());
    PhysicsBody* body1 = BodyOf(manifold->getBody1());
    // Bullet keeps a manifold while two bounds overlap, so one without points is normal and means
    // no contact.
    if (!body0 || !body1 || manifold->getNumContacts() == 0) continue;
    const bool trigger = body0->IsTrigger() || body1->IsTrigger();
    if (trigger && !BoundsOverlapNow(manifold->getBody0(), manifold->getBody1())) continue;
    const float touch = trigger ? 0.0f : kTouchDistance;
    bool touching = false;
    for (int i = 0; i < manifold->getNumContacts() && !touching; ++i)
      touching = manifold->getContactPoint(i).getDistance() <= touch;
    if (!touching) continue;

    // The body with the lower id becomes A, whichever order Bullet uses. Ids 7 and 3 share the key
    // {3, 7} both ways round, so a pair cannot split into two entries or report a false Enter when
    // the order flips.
    const bool swapped = body0->Internal().id > body1->Internal().id;
    PhysicsBody* a = swapped ? body1 : body0;
    PhysicsBody* b = swapped ? body0 : body1;
    // A new pair is created here on first touch; a known one still carries touchingBefore from the
    // last step.
    ContactPair& pair = pairs[{a->Internal().id, b->Internal().id}];
    pair.a = a;
    pair.b = b;
    pair.trigger = trigger;
    pair.touchingNow = true;
    pair.awake = pair.awake || IsAwake(a->Internal()) || IsAwake(b->Internal());
    // Triggers report the overlap alone, so no points, impulse or velocity are gathered for them.
    if (trigger) continue;

    // The first manifold of a tick discards the points of an earlier tick. Further manifolds and
    // sub-steps of the same tick append, so one lasting contact can appear several times in the
    // list.
    if (pair.lastTick != tick) {
      pair.contacts.clear();
      pair.lastTick = tick;
    }
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      // A touching manifold may also hold points that are still apart, for example 0.015 away
      // against a limit of 0.01.
      if (p.getDistance() > touch) continue;
      // Bullet's normal points from body1 into body0.
      const btVector3 normalIntoA = swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
      const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
      // Shape indices and part ids must be swapped together with the bodies, or a hit would be
      // looked up in the wrong body's shapes.
      const int indexA = swapped ? p.m_index1 : p.m_index0;
      const int indexB = swapped ? p.m_index0 : p.m_index1;
      const int partA = swapped ? p.m_partId1 : p.m_partId0;
      const int partB = swapped ? p.m_partId0 : p.m_partId1;
      ContactPoint c;
      c.point = ToGlm(point);
      c.normal = ToGlm(normalIntoA);
      c.separation = p.getDistance();
      c.impulse = p.getAppliedImpulse();
      c.thisCollider = a->ColliderAt(a->Internal().ShapeIndexFromHit(partA, indexA));
      c.otherCollider = b->ColliderAt(b->Internal().ShapeIndexFromHit(partB, indexB));
      pair.contacts.push_back(c);
      pair.impulseOnA += normalIntoA * p.getAppliedImpulse();
      // The first touching point of the step fixes the relative velocity, since later sub-steps
      // already show the bounce. It is B minus A: with B at rest and A falling at (0, -5, 0) it is
      // (0, 5, 0).
      if (!pair.relativeSet) {
        pair.relativeVelocityOfA = PointVelocity(b->Internal(), point) - PointVelocity(a->Internal(), point);
        pair.relativeSet = true;
      }
    }
  }
}

// Compares this step's touch with the last one's, queues the reports and resets the pairs for the
// next step. Nothing is called from here, so handlers cannot disturb the map while it is walked.
void PhysicsWorld::Impl::BuildCallbacks() {
  for (auto it = pairs.begin(); it != pairs.end();) {
    ContactPair& pair = it->second;
    const bool now = pair.touchingNow;
    const bool before = pair.touchingBefore;
    if (now || before) {
      const ContactPhase phase = !before ? ContactPhase::Enter : now ? ContactPhase::Stay : ContactPhase::Exit;
      // A pair that slept through the step stays in contact without reporting it.
      if (phase != ContactPhase::Stay || pair.awake) {
        PendingCallback cb;
        cb.phase = phase;
        cb.a = pair.a;
        cb.b = pair.b;
        cb.idA = pair.a->Internal().id;
        cb.idB = pair.b->Internal().id;
        cb.trigger = pair.trigger;
        Collision& c = cb.forA;
        // On Exit the pair still holds the points of the last touching step, so they are not
        // passed on. The relative velocity is that older one too, while the impulse is zero
        // because it was reset after that step.
        if (phase != ContactPhase::Exit) c.contacts = pair.contacts;
        c.relativeVelocity = ToGlm(pair.relativeVelocityOfA);
        c.impulse = ToGlm(pair.impulseOnA);
        c.body = pair.b;
        c.thisBody = pair.a;
        c.rigidbody = pair.b->GetRigidbody();
        // Exit and trigger reports have no contact points, so the other body's first shape is
        // named.
        c.collider = c.contacts.empty() ? pair.b->ColliderAt(0) : c.contacts.front().otherCollider;
        pending.push_back(std::move(cb));
      }
    }
    // The pair goes once its Exit is queued. A later touch then starts a fresh pair and reports
    // Enter.
    if (!now) {
      it = pairs.erase(it);
      continue;
    }
    pair.touchingBefore = true;
    pair.touchingNow = false;
    pair.awake = false;
    pair.relativeSet = false;
    pair.impulseOnA.setZero();
    ++it;
  }
}

// The queue is moved into a local first: a handler may destroy a body, and ForgetBody then erases
// from `pending`, which must not be the list being walked.
void PhysicsWorld::Impl::DeliverCallbacks() {
  auto callbacks = std::move(pending);
  pending.clear();
  for (auto& cb : callbacks) {
    // An earlier callback of this batch may have destroyed either body.
    if (!IsAlive(cb.a, cb.idA) || !IsAlive(cb.b, cb.idB)) continue;
    if (cb.trigger) {
      // When both bodies are triggers, A takes the trigger's role and B the other one.
      PhysicsBody* trigger = cb.a->IsTrigger() ? cb.a : cb.b;
      PhysicsBody* other = trigger == cb.a ? cb.b : cb.a;
      const std::uint64_t triggerId = trigger == cb.a ? cb.idA : cb.idB;
      const std::uint64_t otherId = trigger == cb.a ? cb.idB : cb.idA;
      if (!IsAlive(trigger, triggerId) || !IsAlive(other, otherId)) continue;
      Collider* triggerCollider = trigger->ColliderAt(0);
      Collider* otherCollider = other->ColliderAt(0);
      if (trigger->Owner()) trigger->Owner()->OnPhysicsTrigger(cb.phase, *other, otherCollider);
      // The first handler may have destroyed either body, so both are checked again before the
      // second owner is reached.
      if (IsAlive(trigger, triggerId) && IsAlive(other, otherId) && other->Owner())
        other->Owner()->OnPhysicsTrigger(cb.phase, *trigger, triggerCollider);
      continue;
    }
    if (!IsAlive(cb.a, cb.idA) || !IsAlive(cb.b, cb.idB)) continue;
    // Built before A's owner is called, because it reads A's rigidbody and that handler may
    // destroy A.
    const Collision forB = MirrorOf(cb.forA);
    if (cb.a->Owner()) cb.a->Owner()->OnPhysicsContact(cb.phase, cb.forA);
    if (IsAlive(cb.a, cb.idA) && IsAlive(cb.b, cb.idB) && cb.b->Owner()) cb.b->Owner()->OnPhysicsContact(cb.phase, forB);
  }
}

// Removes every stored pointer to a body about to go. It reads the body's id, so the body must
// still exist. Dropped pairs send no Exit, and queued reports about the body are lost.
void PhysicsWorld::Impl::ForgetBody(const PhysicsBody* body) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.a == body || it->second.b == body) it = pairs.erase(it);
    else ++it;
  }
  std::erase_if(pending, [&](const PendingCallback& cb) { return cb.a == body || cb.b == body; });
  nearby.erase(body->Internal().id);
}

}  // namespace engine
