/*
 * Wraps one Bullet object, a plain collision object for a trigger and a rigid body for the rest,
 * behind a pose given at the object's origin. Shape descriptions become records through
 * BuildShape, and Rebuild joins the records into the one shape Bullet sees and returns the body to
 * the world. Bullet places a body by its centre of mass, so poses are converted on the way in and
 * out. Changes of shape, centre of mass or kinematic state take the body out of the world first
 * and file it again afterwards.
 */
#include "engine/physics/PhysicsBody.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/core/Log.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/CookedMesh.hpp"
#include "engine/physics/PhysicsBodyImpl.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace engine {

using bt::ToBt;
using bt::ToGlm;

namespace {

// Bodies below these speeds for two seconds fall asleep. Bullet's own defaults
// (0.8 m/s, 1 rad/s) would stop a slowly rolling car dead.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// A quaternion and its negative are the same rotation, hence the absolute value of w. As w is the
// cosine of half the angle, the tolerance lets through turns of up to about 0.16 degrees.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin().fuzzyZero() && std::abs(std::abs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

std::unique_ptr<btCollisionShape> MakeHull(const std::vector<glm::vec3>& points, const glm::vec3& scale) {
  // Fewer than four points cannot enclose a volume.
  if (points.size() < 4) return nullptr;
  auto hull = std::make_unique<btConvexHullShape>();
  // The scale is baked into the points. Passing false puts off the bounds, which are then computed
  // once after the loop instead of for each point.
  for (const auto& p : points) hull->addPoint(ToBt(p * scale), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  return hull;
}

// Builds the Bullet shape for `desc`; null (with a warning) when the data is unusable.
bool BuildShape(const ShapeDesc& desc, bool dynamic, PhysicsShapeRecord& out) {
  // Boxes, spheres and capsules are symmetric, so a mirrored scale changes nothing but its sign.
  // Hulls and meshes take desc.scale as it is, because there a negative scale really mirrors the
  // points.
  const glm::vec3 s = glm::abs(desc.scale);
  switch (desc.type) {
    case ShapeType::Box:
      // Bullet wants half extents. A flat box of size (4, 0, 4) at scale 1 becomes (2, 0.001, 2),
      // so no side is ever zero.
      out.shape = std::make_unique<btBoxShape>(ToBt(glm::max(desc.size * s * 0.5f, glm::vec3(0.001f))));
      break;
    case ShapeType::Sphere:
      // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 2, 1)
      // gives 1.0.
      out.shape = std::make_unique<btSphereShape>(std::max(desc.radius * MaxAbs(s), 0.001f));
      break;
    case ShapeType::Capsule: {
      const int axis = std::clamp(desc.direction, 0, 2);
      const float along = s[axis];
      // The other two axes, found by wrapping round: for axis 2 these are 0 and 1.
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = std::max(desc.radius * across, 0.001f);
      // The described height includes both round caps, while Bullet's is only the straight part
      // between them: height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0,
      // which is a sphere.
      const float cylinder = std::max(desc.height * along - 2.0f * radius, 0.0f);
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      else out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
    }
    case ShapeType::ConvexHull:
      if (desc.mesh) out.shape = MakeHull(desc.mesh->vertices, desc.scale);
      break;
    case ShapeType::TriangleMesh: {
      if (!desc.mesh) break;
      // Kinematic bodies count as dynamic here, since the constructor stores them as Dynamic with
      // a flag, so they get the hull too.
      if (dynamic) {
        log::Warning("[PhysicsBody::AddShape] A moving body cannot use a concave mesh; using its convex hull");
        out.shape = MakeHull(desc.mesh->vertices, desc.scale);
        break;
      }
      // Data cooked ahead is used only if it was made from these very triangles, at this scale and
      // with this edge setting. An object rescaled since then is cooked again here.
      auto cooked = desc.cooked && desc.cooked->Matches(desc.mesh.get(), desc.scale, desc.smoothEdges)
                        ? desc.cooked
                        : CookedMesh::Cook(desc.mesh, desc.scale, desc.smoothEdges);
      if (!cooked) break;
      // This pointer leads to the shape but shares ownership of the whole cooked mesh, so the
      // triangles, the view and the edge data that the shape reads live as long as the record
      // does.
      out.shape = std::shared_ptr<btCollisionShape>(cooked, cooked->Shape());
      out.smoothsEdges = cooked->SmoothsEdges();
      break;
    }
  }
  // The unusable cases above leave the shape null and meet here, before the rest of the record is
  // filled in.
  if (!out.shape) {
    log::Warning("[PhysicsBody::AddShape] Shape of type {0} has no usable geometry", static_cast<int>(desc.type));
    return false;
  }
  out.owner = desc.owner;
  out.layer = desc.layer;
  out.friction = desc.friction;
  out.restitution = desc.restitution;
  out.local = ToBt(desc.center, desc.rotation);
  return true;
}

}  // namespace

// ---- Impl ----

btTransform PhysicsBody::Impl::OriginTransform() const {
  // In the world Bullet's transform is the truth, and it sits at the centre of mass, so the offset
  // is taken off again. Out of the world originPose holds the last known pose.
  if (!inWorld || !object) return originPose;
  return object->getWorldTransform() * ComOffset().inverse();
}

int PhysicsBody::Impl::ShapeIndexFromHit(int /*partId*/, int index) const {
  // Rebuild adds the children in the order of the records, so a child's index is also its
  // record's. Without a compound the index does not name a record, and the only shape is 0.
  if (!usesCompound) return 0;
  return (index >= 0 && index < static_cast<int>(shapes.size())) ? index : 0;
}

void PhysicsBody::Impl::RefreshFilter() {
  // Out of the world there is no need to do anything: AddToWorld reads the layer and the matrix
  // afresh.
  if (!inWorld) return;
  auto* proxy = object->getBroadphaseHandle();
  if (!proxy) return;
  auto& w = world->Internal();
  // Bullet keeps its own copy of the filter in the proxy, so a changed layer or matrix has no
  // effect on it until written here.
  proxy->m_collisionFilterGroup = static_cast<int>(LayerMask::Bit(layer));
  proxy->m_collisionFilterMask = static_cast<int>(w.matrix.MaskFor(layer));
  w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &w.dispatcher);
}

void PhysicsBody::Impl::AddToWorld() {
  // A body without shapes stays out; its first shape brings it in through Rebuild.
  if (inWorld || shapes.empty()) return;
  auto& w = world->Internal();
  const int group = static_cast<int>(LayerMask::Bit(layer));
  const int mask = static_cast<int>(w.matrix.MaskFor(layer));
  object->setWorldTransform(originPose * ComOffset());
  // Bullet works out a kinematic body's velocity from the difference between these two transforms,
  // so an old one left here would look like a sudden move.
  object->setInterpolationWorldTransform(object->getWorldTransform());
  // The world files a body as static or moving when it is added: flags first.
  if (rigid) {
    ApplyMassProperties();
    if (type == BodyType::Static) w.AddStandingObject(*rigid, group, mask);
    else w.world.addRigidBody(rigid.get(), group, mask);
  } else {
    // A volume carried by a body moves with it every step; one standing on its own sleeps and
    // gets new bounds only when its pose is set. Either still meets what moves into it.
    ghost->forceActivationState(rigidbody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (rigidbody) w.world.addCollisionObject(ghost.get(), group, mask);
    else w.AddStandingObject(*ghost, group, mask);
  }
  inWorld = true;
  // Shared by the whole world and raised when a body is added, removed or placed by SetPose.
  ++w.layoutVersion;
}

void PhysicsBody::Impl::RemoveFromWorld() {
  if (!inWorld) return;
  // Read while inWorld is still true; afterwards OriginTransform would only return the old
  // originPose.
  originPose = OriginTransform();
  auto& w = world->Internal();
  if (rigid) w.world.removeRigidBody(rigid.get());
  else w.world.removeCollisionObject(ghost.get());
  inWorld = false;
  ++w.layoutVersion;
}

void PhysicsBody::Impl::Rebuild() {
  const bool wasInWorld = inWorld;
  RemoveFromWorld();
  shapeLayerMask = 0;
  for (const auto& s : shapes) shapeLayerMask |= LayerMask::Bit(s.layer);
  const btTransform toCom = ComOffset().inverse();
  // A single shape lying exactly on the centre of mass is given to Bullet directly. One that is
  // shifted or turned, or one of several, needs a compound to hold its local transform.
  usesCompound = !(shapes.size() == 1 && IsIdentity(toCom * shapes[0].local));
  compound.reset();
  btCollisionShape* shape = nullptr;
  if (usesCompound && !shapes.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
    // The compound holds plain pointers to the children, and the records own them, so a record
    // must outlive any compound built from it.
    for (auto& s : shapes) compound->addChildShape(toCom * s.local, s.shape.get());
    shape = compound.get();
  } else if (!shapes.empty()) {
    shape = shapes[0].shape.get();
  }
  if (shape) {
    // Bullet calls the contact-added callback only for objects with this flag. One mesh with edge
    // data turns it on for the whole body, and clearing it first turns it off once no such mesh is
    // left.
    const bool smoothsEdges =
        std::any_of(shapes.begin(), shapes.end(), [](const PhysicsShapeRecord& r) { return r.smoothsEdges; });
    const int flags = object->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object->setCollisionFlags(smoothsEdges ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : flags);
    object->setCollisionShape(shape);
    // Bullet has one friction and one restitution per object, so the first shape's values stand
    // for the whole body.
    object->setFriction(shapes[0].friction);
    object->setRestitution(shapes[0].restitution);
  }
  if (rigid && shape && IsDynamic()) {
    // Sweep tests keep fast bodies from tunnelling through thin walls.
    btVector3 min, max;
    shape->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    // Sweeping starts once a body moves further in one step than its smallest half extent. Half
    // extents of 1, 0.5 and 2 give a threshold of 0.5 and a swept sphere of radius 0.25, which
    // fits inside the body.
    const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
    rigid->setCcdMotionThreshold(smallest);
    rigid->setCcdSweptSphereRadius(smallest * 0.5f);
  }
  // This also brings in a body that was not in the world before, as soon as it has a shape.
  // AddToWorld turns away an empty list, so losing the last shape leaves the body out.
  if (wasInWorld || !shapes.empty()) AddToWorld();
}

void PhysicsBody::Impl::ApplyMassProperties() {
  if (!rigid) return;
  auto& w = world->Internal();
  // setMassProps(0) marks a body static, so the flags are set after it.
  const int flags =
      rigid->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (type == BodyType::Static) {
    rigid->setMassProps(0.0f, btVector3(0, 0, 0));
    rigid->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
  } else if (!IsDynamic()) {
    // Only Bullet is told zero; the mass member keeps its value for when the body becomes dynamic
    // again.
    rigid->setMassProps(0.0f, btVector3(0, 0, 0));
    rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(1, 1, 1);
    // The list is tested as well as the pointer, because Rebuild does not touch the body's shape
    // pointer when no records are left.
    if (rigid->getCollisionShape() && !shapes.empty()) rigid->getCollisionShape()->calculateLocalInertia(mass, inertia);
    rigid->setMassProps(mass, inertia);
    rigid->setCollisionFlags(flags);
    // Bullet's ordinary state change is ignored in DISABLE_DEACTIVATION, so a body that was
    // kinematic has to be forced out of it or it could never fall asleep.
    if (rigid->getActivationState() == DISABLE_DEACTIVATION) rigid->forceActivationState(ACTIVE_TAG);
    rigid->activate(true);
  }
  rigid->updateInertiaTensor();
  // Bullet stores gravity as a force, mass times acceleration, so this follows setMassProps. The
  // flag keeps the world from putting its own gravity back when the body is added.
  if (useGravity) {
    rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(w.world.getGravity());
  } else {
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(btVector3(0, 0, 0));
  }
  ApplyFactors();
  ApplyDamping();
}

// A zero factor stops later impulses along that world axis but not the motion already there, so
// the velocities are multiplied too: with FreezePositionY, (3, 4, 0) becomes (3, 0, 0).
void PhysicsBody::Impl::ApplyFactors() {
  if (!rigid) return;
  using namespace RigidbodyConstraints;
  const btVector3 linear(constraints & FreezePositionX ? 0 : 1, constraints & FreezePositionY ? 0 : 1,
                         constraints & FreezePositionZ ? 0 : 1);
  const btVector3 angular(constraints & FreezeRotationX ? 0 : 1, constraints & FreezeRotationY ? 0 : 1,
                          constraints & FreezeRotationZ ? 0 : 1);
  rigid->setLinearFactor(linear);
  rigid->setAngularFactor(angular);
  rigid->setLinearVelocity(rigid->getLinearVelocity() * linear);
  rigid->setAngularVelocity(rigid->getAngularVelocity() * angular);
}

// With drag 2, half a second leaves exp(-1), about 0.37 of the speed, however the time is cut into
// steps. Negative drag counts as zero, which keeps the damping between 0 and 1.
void PhysicsBody::Impl::ApplyDamping() {
  if (!rigid) return;
  // Bullet scales velocity by (1 - d)^dt; this makes it exp(-drag * dt).
  rigid->setDamping(1.0f - std::exp(-std::max(drag, 0.0f)), 1.0f - std::exp(-std::max(angularDrag, 0.0f)));
}

// ---- PhysicsBody ----

PhysicsBody::PhysicsBody(PhysicsWorld& world, BodyType type) : _impl(std::make_unique<Impl>()) {
  _impl->world = &world;
  _impl->self = this;
  _impl->type = type;
  if (type == BodyType::Trigger) {
    _impl->ghost = std::make_unique<btCollisionObject>();
    // Overlaps are still found, but nothing is pushed.
    _impl->ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    _impl->ghost->setActivationState(DISABLE_DEACTIVATION);
    _impl->object = _impl->ghost.get();
  } else {
    // Starts with no mass, motion state or shape. The shape arrives with the first AddShape, the
    // mass when the body then enters the world, and poses go straight through the world transform.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    _impl->rigid = std::make_unique<btRigidBody>(info);
    // Kinematic is a flag on top of Dynamic, so SetKinematic can switch it without making a new
    // Bullet body. Type() puts the two together again.
    _impl->kinematic = type == BodyType::Kinematic;
    if (type == BodyType::Kinematic) _impl->type = BodyType::Dynamic;
    _impl->object = _impl->rigid.get();
  }
  _impl->object->setUserPointer(this);
}

// Bullet's world holds a plain pointer to the object, so it must let go before the object is
// freed.
PhysicsBody::~PhysicsBody() { _impl->RemoveFromWorld(); }

BodyType PhysicsBody::Type() const {
  if (_impl->type == BodyType::Dynamic && _impl->kinematic) return BodyType::Kinematic;
  return _impl->type;
}
PhysicsWorld& PhysicsBody::World() const { return *_impl->world; }

void PhysicsBody::SetOwner(PhysicsBodyOwner* owner) { _impl->owner = owner; }
PhysicsBodyOwner* PhysicsBody::Owner() const { return _impl->owner; }
void PhysicsBody::SetRigidbody(Rigidbody* rigidbody) { _impl->rigidbody = rigidbody; }
Rigidbody* PhysicsBody::GetRigidbody() const { return _impl->rigidbody; }

// Returns 0 when the shape could not be built. The id stays valid while other shapes come and go,
// unlike an index, which shifts when an earlier shape is removed.
int PhysicsBody::AddShape(const ShapeDesc& desc) {
  PhysicsShapeRecord record;
  if (!BuildShape(desc, _impl->type == BodyType::Dynamic, record)) return 0;
  record.id = _impl->nextShapeId++;
  const int id = record.id;
  _impl->shapes.push_back(std::move(record));
  _impl->Rebuild();
  return id;
}

void PhysicsBody::RemoveShape(int shapeId) {
  auto& shapes = _impl->shapes;
  auto it = std::find_if(shapes.begin(), shapes.end(), [&](const PhysicsShapeRecord& s) { return s.id == shapeId; });
  if (it == shapes.end()) return;
  // The compound is rebuilt first so that it never points at a freed shape.
  PhysicsShapeRecord removed = std::move(*it);
  shapes.erase(it);
  _impl->Rebuild();
  if (shapes.empty()) _impl->RemoveFromWorld();
}

void PhysicsBody::ReplaceShape(int shapeId, const ShapeDesc& desc) {
  auto& shapes = _impl->shapes;
  auto it = std::find_if(shapes.begin(), shapes.end(), [&](const PhysicsShapeRecord& s) { return s.id == shapeId; });
  if (it == shapes.end()) return;
  PhysicsShapeRecord record;
  // Built before the old shape is touched, so unusable data leaves the body as it was. The new
  // record keeps both the id and the place in the list, and the old one lives until Rebuild has
  // let go of it.
  if (!BuildShape(desc, _impl->type == BodyType::Dynamic, record)) return;
  record.id = shapeId;
  PhysicsShapeRecord old = std::move(*it);
  *it = std::move(record);
  _impl->Rebuild();
}

int PhysicsBody::ShapeCount() const { return static_cast<int>(_impl->shapes.size()); }
Collider* PhysicsBody::ColliderAt(int index) const {
  return index >= 0 && index < ShapeCount() ? _impl->shapes[index].owner : nullptr;
}
int PhysicsBody::LayerAt(int index) const {
  return index >= 0 && index < ShapeCount() ? _impl->shapes[index].layer : _impl->layer;
}

void PhysicsBody::SetMeetsStaticMeshes(bool meets) { _impl->meetsStaticMeshes = meets; }
bool PhysicsBody::MeetsStaticMeshes() const { return _impl->meetsStaticMeshes; }

void PhysicsBody::SetLayer(int layer) {
  // Held to 0..31, as a layer is used as a bit position in a 32-bit mask: 40 becomes 31.
  _impl->layer = std::clamp(layer, 0, 31);
  _impl->RefreshFilter();
}
int PhysicsBody::Layer() const { return _impl->layer; }

// A jump, not a move: a pending kinematic target is dropped and the velocity is left alone.
void PhysicsBody::SetPose(const glm::vec3& position, const glm::quat& rotation) {
  const btTransform origin = ToBt(position, rotation);
  _impl->originPose = origin;
  _impl->hasKinematicTarget = false;
  if (!_impl->inWorld) return;
  const btTransform com = origin * _impl->ComOffset();
  _impl->object->setWorldTransform(com);
  _impl->object->setInterpolationWorldTransform(com);
  // A static body only needs its new bounds; woken, it would have them recomputed every step.
  if (_impl->type != BodyType::Static) WakeUp();
  // Moves the bounds at once, so that queries made before the next step find the body in its new
  // place.
  _impl->world->Internal().world.updateSingleAabb(_impl->object);
  ++_impl->world->Internal().layoutVersion;
}

void PhysicsBody::MoveKinematic(const glm::vec3& position, const glm::quat& rotation) {
  if (!IsKinematic() || !_impl->inWorld) {
    SetPose(position, rotation);
    return;
  }
  WakeUp();
  // Only the two ends of the move are recorded here. Position() keeps giving the old pose, since
  // it reads Bullet's transform; a second call before that transform changes replaces the target
  // and starts from the same place.
  _impl->kinematicFrom = _impl->OriginTransform();
  _impl->kinematicTo = ToBt(position, rotation);
  _impl->originPose = _impl->kinematicTo;
  _impl->hasKinematicTarget = true;
}

glm::vec3 PhysicsBody::Position() const { return ToGlm(_impl->OriginTransform().getOrigin()); }
glm::quat PhysicsBody::Rotation() const { return ToGlm(_impl->OriginTransform().getRotation()); }
glm::vec3 PhysicsBody::TransformDirection(const glm::vec3& local) const {
  return ToGlm(_impl->OriginTransform().getBasis() * ToBt(local));
}

void PhysicsBody::SetMass(float mass) {
  // The floor matters because Bullet takes zero mass to mean a body that cannot move.
  _impl->mass = std::max(mass, 1e-4f);
  _impl->ApplyMassProperties();
}
float PhysicsBody::Mass() const { return _impl->IsDynamic() ? _impl->mass : 0.0f; }

void PhysicsBody::SetCenterOfMass(const glm::vec3& local) {
  // Out of the world first, so the origin is read with the old centre of mass.
  const btVector3 velocity = _impl->rigid ? _impl->rigid->getLinearVelocity() : btVector3(0, 0, 0);
  const btVector3 spin = _impl->rigid ? _impl->rigid->getAngularVelocity() : btVector3(0, 0, 0);
  // Rebuild now finds the body out of the world, yet it brings it back if it has shapes.
  _impl->RemoveFromWorld();
  _impl->centerOfMass = ToBt(local);
  _impl->Rebuild();
  if (_impl->rigid) {
    _impl->rigid->setLinearVelocity(velocity);
    _impl->rigid->setAngularVelocity(spin);
  }
}
glm::vec3 PhysicsBody::CenterOfMass() const { return ToGlm(_impl->centerOfMass); }
glm::vec3 PhysicsBody::WorldCenterOfMass() const {
  return ToGlm(_impl->OriginTransform() * _impl->centerOfMass);
}

void PhysicsBody::SetVelocity(const glm::vec3& v) {
  if (!_impl->rigid || !_impl->IsDynamic()) return;
  // The factor keeps frozen axes still. Setting zero does not wake a sleeping body, and static or
  // kinematic bodies ignore the call.
  _impl->rigid->setLinearVelocity(ToBt(v) * _impl->rigid->getLinearFactor());
  if (glm::dot(v, v) > 0.0f) _impl->rigid->activate(true);
}
glm::vec3 PhysicsBody::Velocity() const {
  return _impl->rigid ? ToGlm(_impl->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}
void PhysicsBody::SetAngularVelocity(const glm::vec3& w) {
  if (!_impl->rigid || !_impl->IsDynamic()) return;
  _impl->rigid->setAngularVelocity(ToBt(w) * _impl->rigid->getAngularFactor());
  if (glm::dot(w, w) > 0.0f) _impl->rigid->activate(true);
}
glm::vec3 PhysicsBody::AngularVelocity() const {
  return _impl->rigid ? ToGlm(_impl->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}
glm::vec3 PhysicsBody::GetPointVelocity(const glm::vec3& worldPoint) const {
  if (!_impl->rigid || !_impl->inWorld) return glm::vec3(0.0f);
  // The arm runs from the centre of mass but in world axes, and the result is v + w x r: a spin of
  // (0, 2, 0) at arm (1, 0, 0) adds (0, 0, -2).
  const btVector3 r = ToBt(worldPoint) - _impl->rigid->getCenterOfMassPosition();
  return ToGlm(_impl->rigid->getVelocityInLocalPoint(r));
}

void PhysicsBody::SetDrag(float drag) {
  _impl->drag = drag;
  _impl->ApplyDamping();
}
float PhysicsBody::Drag() const { return _impl->drag; }
void PhysicsBody::SetAngularDrag(float drag) {
  _impl->angularDrag = drag;
  _impl->ApplyDamping();
}
float PhysicsBody::AngularDrag() const { return _impl->angularDrag; }

void PhysicsBody::SetUseGravity(bool use) {
  _impl->useGravity = use;
  // This also wakes a dynamic body, so one asleep in mid-air starts to fall when gravity is
  // switched on.
  _impl->ApplyMassProperties();
}
bool PhysicsBody::UseGravity() const { return _impl->useGravity; }

void PhysicsBody::SetKinematic(bool kinematic) {
  if (_impl->type != BodyType::Dynamic || _impl->kinematic == kinematic) return;
  _impl->kinematic = kinematic;
  _impl->hasKinematicTarget = false;
  if (_impl->rigid) {
    _impl->rigid->setLinearVelocity(btVector3(0, 0, 0));
    _impl->rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Filed again: the pairs a kinematic body was not given (with static ones) it needs now, and the reverse.
  const bool inWorld = _impl->inWorld;
  _impl->RemoveFromWorld();
  // Sets the flags and mass even for a body that is not in the world and so is not added below.
  _impl->ApplyMassProperties();
  if (inWorld) _impl->AddToWorld();
}
bool PhysicsBody::IsKinematic() const { return Type() == BodyType::Kinematic; }

void PhysicsBody::SetConstraints(std::uint32_t mask) {
  _impl->constraints = mask & RigidbodyConstraints::FreezeAll;
  _impl->ApplyFactors();
}
std::uint32_t PhysicsBody::Constraints() const { return _impl->constraints; }

// Dynamic and kinematic bodies. Bullet never wakes a kinematic body when it is moved, so
// one sleeps only when told and wakes on its next move; asleep, the sub-steps leave its
// state and bounds alone.
bool PhysicsBody::IsSleeping() const {
  return _impl->rigid && _impl->type == BodyType::Dynamic && _impl->rigid->getActivationState() == ISLAND_SLEEPING;
}
void PhysicsBody::Sleep() {
  if (!_impl->rigid || _impl->type != BodyType::Dynamic) return;
  _impl->rigid->setLinearVelocity(btVector3(0, 0, 0));
  _impl->rigid->setAngularVelocity(btVector3(0, 0, 0));
  // Forced because a kinematic body is normally in DISABLE_DEACTIVATION, where the ordinary call
  // does nothing.
  if (_impl->kinematic) _impl->rigid->forceActivationState(ISLAND_SLEEPING);
  else _impl->rigid->setActivationState(ISLAND_SLEEPING);
}
void PhysicsBody::WakeUp() {
  if (!_impl->rigid || _impl->type != BodyType::Dynamic) return;
  // A kinematic body returns to DISABLE_DEACTIVATION, the state ApplyMassProperties gives it, and
  // not to the ordinary active state that activate sets.
  if (!_impl->kinematic) _impl->rigid->activate(true);
  else if (_impl->rigid->getActivationState() == ISLAND_SLEEPING) _impl->rigid->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsBody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!_impl->rigid || !_impl->IsDynamic()) return;
  const btVector3 f = ToBt(force);
  // Force and Acceleration gather in pendingForce and change no velocity yet; the other two act at
  // once. For a mass of 1000, an Acceleration of 2 adds a force of 2000, and a VelocityChange of 3
  // is an impulse of 3000.
  switch (mode) {
    case ForceMode::Force: _impl->pendingForce += f; break;
    case ForceMode::Acceleration: _impl->pendingForce += f * _impl->mass; break;
    case ForceMode::Impulse: _impl->rigid->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: _impl->rigid->applyCentralImpulse(f * _impl->mass); break;
  }
  _impl->rigid->activate();
}

void PhysicsBody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  AddForce(TransformDirection(localForce), mode);
}

void PhysicsBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (!_impl->rigid || !_impl->IsDynamic()) return;
  const btVector3 arm = ToBt(worldPoint) - _impl->rigid->getCenterOfMassPosition();
  const bool scaleByMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  // Scaled before the torque is taken, so the turning part grows with the mass as well. An arm of
  // (1, 0, 0) with a force of (0, 10, 0) gives a torque of (0, 0, 10).
  const btVector3 f = ToBt(force) * (scaleByMass ? _impl->mass : 1.0f);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    _impl->pendingForce += f;
    _impl->pendingTorque += arm.cross(f);
  } else {
    _impl->rigid->applyImpulse(f, arm);
  }
  _impl->rigid->activate();
}

void PhysicsBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!_impl->rigid || !_impl->IsDynamic()) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: _impl->pendingTorque += t; break;
    // Mass-independent modes scale by the inertia, as if the body were a unit sphere of inertia.
    case ForceMode::Acceleration:
      // Bullet keeps only the inverse inertia in world axes, so it is inverted back. With an
      // inertia of 4 about the axis, a request of 3 becomes a torque of 12, which speeds the spin
      // up by 3 again.
      _impl->pendingTorque += _impl->rigid->getInvInertiaTensorWorld().inverse() * t;
      break;
    case ForceMode::Impulse: _impl->rigid->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      _impl->rigid->applyTorqueImpulse(_impl->rigid->getInvInertiaTensorWorld().inverse() * t);
      break;
  }
  _impl->rigid->activate();
}

void PhysicsBody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
  // AddTorque works in world axes, so the body's rotation is applied first.
  AddTorque(TransformDirection(localTorque), mode);
}

}  // namespace engine
