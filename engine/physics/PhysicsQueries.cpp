// Ray casts, shape casts and overlaps of PhysicsWorld.

#include <algorithm>
#include <cmath>
#include <set>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <glm/geometric.hpp>

#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/PhysicsBodyImpl.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace engine {

using bt::ToBt;
using bt::ToGlm;

namespace {

// Rays and sweeps need an end point; "infinite" means this far.
constexpr float kFarDistance = 100000.0f;

// A first, cheap test on the whole body, made before shapes are examined. The mask joins the
// layers of all its shapes, so a body with shapes on layers 2 and 5 passes a filter for 5 alone;
// ShapePasses later drops hits on the layer 2 shape. Objects that belong to no body are refused,
// which lets the later steps use the body without a null check.
bool BodyPasses(const QueryFilter& f, const btCollisionObject* object) {
  const PhysicsBody* body = BodyOf(object);
  if (!body || body == f.ignoreBody) return false;
  if (body->IsTrigger() && f.triggers == QueryTriggerInteraction::Ignore) return false;
  return (body->Internal().shapeLayerMask & f.layerMask) != 0;
}

// The shape a hit landed on, or -1 when its layer is filtered out.
int ShapePasses(const QueryFilter& f, const btCollisionObject* object, int partId, int index) {
  const PhysicsBody* body = BodyOf(object);
  const int shape = body->Internal().ShapeIndexFromHit(partId, index);
  return (LayerMask::Bit(body->LayerAt(shape)) & f.layerMask) ? shape : -1;
}

// Fills in the body, collider, rigidbody and layer from the object and shape index, so the queries
// report hits alike. Point and normal must already be in world space.
RaycastHit MakeHit(const btCollisionObject* object, int shape, const btVector3& point, const btVector3& normal,
                   float distance) {
  PhysicsBody* body = BodyOf(object);
  RaycastHit hit;
  hit.point = ToGlm(point);
  hit.normal = ToGlm(normal);
  const float len = glm::length(hit.normal);
  // A normal of nearly zero length is left as it is, since dividing by its length would give
  // infinities or NaN.
  if (len > 1e-6f) hit.normal /= len;
  hit.distance = distance;
  hit.body = body;
  hit.shapeIndex = shape;
  hit.collider = body->ColliderAt(shape);
  hit.rigidbody = body->GetRigidbody();
  hit.layer = body->LayerAt(shape);
  return hit;
}

// Keeps the nearest hit whose layer passes. The filter is held by reference and must outlive the
// callback, which it does as both live within one query.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  const QueryFilter& filter;
  btVector3 from, to;
  int shape = -1;
  btVector3 normal{0, 1, 0};
  ClosestRay(const QueryFilter& f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BodyPasses(filter, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Bullet sends no shape info for a plain convex shape that is not part of a compound; part and
    // index are then 0.
    const int s = ShapePasses(filter, r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : 0,
                              r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
    // Returning the unchanged fraction tells Bullet to carry on as if nothing was hit, so a
    // filtered shape does not hide one behind it. An equal fraction is accepted, which makes ties
    // depend on the order in which hits arrive.
    if (s < 0 || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    shape = s;
    // Some shapes report the normal in the object's own frame; the object's rotation brings it
    // into the world.
    normal = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Gathers hits along the whole ray. The closest fraction is never lowered, since Bullet would then
// skip what lies farther away.
struct AllRay : btCollisionWorld::RayResultCallback {
  const QueryFilter& filter;
  btVector3 from, to;
  float length;
  std::vector<RaycastHit> hits;
  AllRay(const QueryFilter& f, const btVector3& a, const btVector3& b, float len) : filter(f), from(a), to(b), length(len) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BodyPasses(filter, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const int s = ShapePasses(filter, r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : 0,
                              r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
    if (s < 0) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 unit ray is a distance of 10.
    hits.push_back(MakeHit(r.m_collisionObject, s, from.lerp(to, r.m_hitFraction), n, r.m_hitFraction * length));
    return m_closestHitFraction;  // keep going: we want every hit
  }
};

// The sweep's counterpart of ClosestRay. A null `object` afterwards means that nothing was hit.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
  const QueryFilter& filter;
  const btCollisionObject* object = nullptr;
  int shape = -1;
  btVector3 point{0, 0, 0}, normal{0, 1, 0};
  explicit ClosestSweep(const QueryFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BodyPasses(filter, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const int s = ShapePasses(filter, r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : 0,
                              r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
    if (s < 0 || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    shape = s;
    // Used as a world-space point in spite of the field's name, just as Bullet's own closest-sweep
    // callback does.
    point = r.m_hitPointLocal;
    normal = normalInWorld ? r.m_hitNormalLocal
                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Collects the shapes that touch the probe, one entry for each. Bullet reports several contact
// points for one shape, so `seen` remembers the body id and shape index already taken.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const QueryFilter& filter;
  const btCollisionObject* probe;
  std::set<std::pair<std::uint64_t, int>> seen;
  std::vector<RaycastHit> hits;
  OverlapCollector(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BodyPasses(filter, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                           const btCollisionObjectWrapper* w1, int part1, int index1) override {
    // Bullet also reports near misses with a positive distance; zero or less means touching or
    // penetrating.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe can arrive on either side, so the other object's part and index must be taken from
    // the matching side.
    const bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    const int s = ShapePasses(filter, other, probeFirst ? part1 : part0, probeFirst ? index1 : index0);
    if (s < 0) return 0;
    PhysicsBody* body = BodyOf(other);
    if (seen.emplace(body->Internal().id, s).second) {
      // An overlap has no single hit point, so point and distance are zero and the normal points
      // up. Callers should rely on the body, shape and collider fields.
      RaycastHit hit = MakeHit(other, s, btVector3(0, 0, 0), btVector3(0, 1, 0), 0.0f);
      hits.push_back(hit);
    }
    return 0;
  }
};

// Lists the objects whose broadphase bounds meet a box. Returning true keeps the walk going even
// after a refused object.
struct NearbyCollector : btBroadphaseAabbCallback {
  const QueryFilter& filter;
  std::vector<NearbyObject>& out;
  NearbyCollector(const QueryFilter& f, std::vector<NearbyObject>& o) : filter(f), out(o) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!BodyPasses(filter, object)) return true;
    // Takes the bounds from the tree leaf, not from the proxy, because the leaf's volume is what
    // the broadphase's ray walk tests and it may be larger. The cast requires the world to use
    // btDbvtBroadphase.
    const btDbvtVolume& volume = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
    out.push_back({object, volume.Mins(), volume.Maxs()});
    return true;
  }
};

// A cached list was already filtered, so it can serve only a query with the same filter.
bool SameFilter(const QueryFilter& a, const QueryFilter& b) {
  return a.layerMask == b.layerMask && a.triggers == b.triggers && a.ignoreBody == b.ignoreBody;
}

// The comparison is strict: a point exactly on a face counts as outside.
bool Inside(const btVector3& min, const btVector3& max, const btVector3& point) {
  return point.x() > min.x() && point.y() > min.y() && point.z() > min.z() && point.x() < max.x() &&
         point.y() < max.y() && point.z() < max.z();
}

// Normalizes the direction, or returns false so that the query ends without a hit. Written as
// !(len > 1e-8), the test also catches NaN.
bool Direction(const glm::vec3& direction, btVector3& out) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !std::isfinite(len)) return false;
  out = ToBt(direction / len);
  return true;
}

// Negative distances become 0; infinity and NaN become the far distance. RaycastHit distances are
// later computed as fraction times this value.
float Reach(float maxDistance) { return std::isfinite(maxDistance) ? std::max(maxDistance, 0.0f) : kFarDistance; }

// Moves a convex shape along a line without turning it and reports the first hit. `hit` is left
// untouched when the result is false.
bool Sweep(const btDiscreteDynamicsWorld& world, const btConvexShape& shape, const btTransform& start,
           const glm::vec3& direction, float maxDistance, const QueryFilter& filter, RaycastHit& hit) {
  btVector3 dir;
  if (!Direction(direction, dir)) return false;
  const float reach = Reach(maxDistance);
  btTransform end = start;
  end.setOrigin(start.getOrigin() + dir * reach);
  ClosestSweep cb(filter);
  world.convexSweepTest(&shape, start, end, cb, 0.0f);
  if (!cb.object) return false;
  // The distance is how far the shape travels, not how far away the hit point is. A sphere of
  // radius 0.5 dropped from height 10 onto a floor at 0 with a reach of 20 stops at fraction
  // 0.475, so the distance is 9.5.
  hit = MakeHit(cb.object, cb.shape, cb.point, cb.normal, cb.m_closestHitFraction * reach);
  return true;
}

// Tests a temporary object against the world without adding it, so nothing else can see or hit the
// probe.
std::vector<RaycastHit> Overlap(btDiscreteDynamicsWorld& world, btCollisionShape& shape, const btTransform& pose,
                                const QueryFilter& filter) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector cb(filter, &probe);
  world.contactTest(&probe, cb);
  // Contacts come in Bullet's internal order. Sorting by body id and then by shape index makes the
  // result independent of it; the pairs are unique, so there are no ties.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.body->Internal().id != b.body->Internal().id ? a.body->Internal().id < b.body->Internal().id
                                                          : a.shapeIndex < b.shapeIndex;
  });
  // A member of a local is not moved on return by itself; without std::move the whole list would
  // be copied.
  return std::move(cb.hits);
}

// Bullet's capsule lies along Y: turn Y onto the axis between the caps' centres.
btTransform CapsulePose(const glm::vec3& point1, const glm::vec3& point2) {
  const glm::vec3 axis = point2 - point1;
  const float length = glm::length(axis);
  btQuaternion turn = btQuaternion::getIdentity();
  // Two equal points give no axis. The capsule is then a plain sphere and needs no turn.
  if (length > 1e-6f) {
    const btVector3 y(0, 1, 0);
    const btVector3 a = ToBt(axis / length);
    const btVector3 c = y.cross(a);
    const float d = y.dot(a);
    // The cross product gives the turning axis and the dot product the angle; clamping keeps
    // rounding from pushing acos out of its range. For an axis along X the cross product is (0, 0,
    // -1) and the angle 90 degrees, which takes Y to X. A near-zero cross product means the axis
    // is parallel to Y: no turn if it points up, half a turn about X if down.
    if (c.length2() > 1e-12f) turn = btQuaternion(c.normalized(), std::acos(std::clamp(d, -1.0f, 1.0f)));
    else if (d < 0) turn = btQuaternion(btVector3(1, 0, 0), SIMD_PI);
  }
  return btTransform(turn, ToBt((point1 + point2) * 0.5f));
}

}  // namespace

// Returns the objects around a body, asking the broadphase again only when the cached list cannot
// serve: another tick, a changed layout, a different filter, or a ray that leaves the cached box.
// The reference is good until the same body's list is refilled or ForgetBody erases it.
const NearbyObjects& PhysicsWorld::Impl::NearbyFor(const PhysicsBody& body, const QueryFilter& filter,
                                                   const btVector3& from, const btVector3& to) {
  NearbyObjects& near = nearby[body.Internal().id];
  if (near.tick == tick && near.layoutVersion == layoutVersion && SameFilter(near.filter, filter) &&
      Inside(near.min, near.max, from) && Inside(near.min, near.max, to))
    return near;
  // The body's bounds and this ray, grown by the ray's length: the body's other short rays
  // (its other wheels) start within that reach of it.
  btVector3 min = from, max = from;
  min.setMin(to);
  max.setMax(to);
  // A body outside the world has no proxy; the box then covers just the ray.
  if (const btBroadphaseProxy* proxy = body.Internal().object ? body.Internal().object->getBroadphaseHandle() : nullptr) {
    min.setMin(proxy->m_aabbMin);
    max.setMax(proxy->m_aabbMax);
  }
  // A ray of length 0.5 grows the box by 0.6 on each side. The extra 0.1 keeps the ends strictly
  // within the box even for a ray of no length, as Inside demands.
  const btScalar grow = (to - from).length() + btScalar(0.1);
  near.min = min - btVector3(grow, grow, grow);
  near.max = max + btVector3(grow, grow, grow);
  near.tick = tick;
  near.layoutVersion = layoutVersion;
  near.filter = filter;
  // Clearing keeps the vector's memory, so later refills seldom allocate.
  near.objects.clear();
  NearbyCollector collector(filter, near.objects);
  broadphase.aabbTest(near.min, near.max, collector);
  return near;
}

// Gives the same kind of answer as Raycast but tests the body's cached neighbours in place of the
// whole broadphase. It pays off when one body casts several short rays in a step; a long ray makes
// the cached box, and so the list, large.
bool PhysicsWorld::RaycastNearBody(const PhysicsBody& body, const glm::vec3& origin, const glm::vec3& direction,
                                   RaycastHit& hit, float maxDistance, const QueryFilter& filter) const {
  btVector3 dir;
  if (!Direction(direction, dir)) return false;
  const float reach = Reach(maxDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 to = from + dir * reach;
  const NearbyObjects& near = _impl->NearbyFor(body, filter, from, to);
  // The broadphase's own ray walk: the same slab test against the same bounds, in the
  // same order, so ties between equally near hits resolve as Raycast resolves them.
  btVector3 rayDir = to - from;
  rayDir.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  // The slab test multiplies by the inverse direction. A zero component gets a huge number to
  // avoid dividing by zero, and the sign tells which face of the box the ray meets first on that
  // axis.
  for (int i = 0; i < 3; ++i) {
    inverse[i] = rayDir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / rayDir[i];
    signs[i] = inverse[i] < btScalar(0);
  }
  // With a unit direction this is the ray's length, so boxes beyond its end are rejected.
  const btScalar lambdaMax = rayDir.dot(to - from);
  const btTransform fromPose(btMatrix3x3::getIdentity(), from), toPose(btMatrix3x3::getIdentity(), to);
  ClosestRay cb(filter, from, to);
  for (const NearbyObject& o : near.objects) {
    // A hit at the very start cannot be beaten, so the remaining objects are skipped.
    if (cb.m_closestHitFraction == btScalar(0)) break;
    const btVector3 bounds[2] = {o.min, o.max};
    btScalar tmin = 1, lambdaMin = 0;
    if (!btRayAabb2(from, inverse, signs, bounds, tmin, lambdaMin, lambdaMax)) continue;
    // This call goes straight to the shape and does not ask needsCollision; the body filter was
    // already applied when the list was built. The shared callback carries the closest fraction
    // from one object to the next.
    btCollisionWorld::rayTestSingle(fromPose, toPose, o.object, o.object->getCollisionShape(),
                                    o.object->getWorldTransform(), cb);
  }
  if (!cb.m_collisionObject) return false;
  hit = MakeHit(cb.m_collisionObject, cb.shape, from.lerp(to, cb.m_closestHitFraction), cb.normal,
                cb.m_closestHitFraction * reach);
  return true;
}

// Finds the nearest hit through the whole broadphase. Without one it returns false and leaves
// `hit` as it was.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           const QueryFilter& filter) const {
  btVector3 dir;
  if (!Direction(direction, dir)) return false;
  const float reach = Reach(maxDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 to = from + dir * reach;
  ClosestRay cb(filter, from, to);
  _impl->world.rayTest(from, to, cb);
  // The callback sets this pointer only for a hit that passed the layer test, so a ray through
  // filtered shapes alone counts as a miss.
  if (!cb.m_collisionObject) return false;
  hit = MakeHit(cb.m_collisionObject, cb.shape, from.lerp(to, cb.m_closestHitFraction), cb.normal,
                cb.m_closestHitFraction * reach);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 const QueryFilter& filter) const {
  btVector3 dir;
  if (!Direction(direction, dir)) return {};
  const float reach = Reach(maxDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 to = from + dir * reach;
  AllRay cb(filter, from, to, reach);
  _impl->world.rayTest(from, to, cb);
  // The broadphase visits objects in no useful order for callers, so the hits are sorted nearest
  // first. The order of equal distances is not defined.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return std::move(cb.hits);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                              float maxDistance, const QueryFilter& filter) const {
  // The least radius of 0.001 keeps zero or negative input from making a degenerate shape; the
  // other shape queries do likewise.
  btSphereShape sphere(std::max(radius, 0.001f));
  return Sweep(_impl->world, sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), direction, maxDistance,
               filter, hit);
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                               const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                               const QueryFilter& filter) const {
  // Bullet's capsule height is the distance between the cap centres, without the caps. Points 1
  // apart with radius 0.5 make a capsule 2 units long in total.
  btCapsuleShape capsule(std::max(radius, 0.001f), glm::length(point2 - point1));
  return Sweep(_impl->world, capsule, CapsulePose(point1, point2), direction, maxDistance, filter, hit);
}

std::vector<RaycastHit> PhysicsWorld::OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                                     const QueryFilter& filter) const {
  // Built from the same height and pose as in CapsuleCast, so both queries agree on where the
  // capsule lies.
  btCapsuleShape capsule(std::max(radius, 0.001f), glm::length(point2 - point1));
  return Overlap(_impl->world, capsule, CapsulePose(point1, point2), filter);
}

std::vector<RaycastHit> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                    const QueryFilter& filter) const {
  btSphereShape sphere(std::max(radius, 0.001f));
  return Overlap(_impl->world, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), filter);
}

std::vector<RaycastHit> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                 const glm::quat& rotation, const QueryFilter& filter) const {
  // The minimum applies to each axis separately: half extents of (1, 0, 1) become (1, 0.001, 1), a
  // thin plate that can still touch things.
  btBoxShape box(ToBt(glm::max(halfExtents, glm::vec3(0.001f))));
  return Overlap(_impl->world, box, ToBt(center, rotation), filter);
}

// Replaces the contents of `out`, so a caller can reuse one vector and its memory.
void PhysicsWorld::MovingBodyBounds(const QueryFilter& filter, std::vector<BodyBounds>& out) const {
  out.clear();
  for (const auto& [id, body] : _impl->movers) {
    const PhysicsBody::Impl& b = body->Internal();
    // The order matters: `inWorld` is checked before the object and its proxy are used, since a
    // body outside the world has no bounds to report.
    if (!b.inWorld || !b.object->getBroadphaseHandle() || !BodyPasses(filter, b.object)) continue;
    const btBroadphaseProxy& proxy = *b.object->getBroadphaseHandle();
    // The mask covers all of the body's shapes and may include layers outside the filter. The
    // bounds are the broadphase's boxes around the whole body, so they can be larger than its
    // shapes.
    out.push_back({body, b.shapeLayerMask, ToGlm(proxy.m_aabbMin), ToGlm(proxy.m_aabbMax)});
  }
}

}  // namespace engine
