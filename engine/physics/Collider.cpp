/*
 * Gives a collider its place in the physics world. Attach either adds the shape to the body of an
 * enabled Rigidbody or creates a static or trigger body of the collider's own, and Detach undoes
 * whichever was done. Changes to a live shape go through Refresh, which does both in turn.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/PhysicsMessages.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

void Collider::Visit(Archive& a) {
  a.Field("_isTrigger", _isTrigger);
  a.Field("_center", _center);
  a.Field("_friction", _friction);
  a.Field("_bounciness", _bounciness);
  if (a.IsLoading()) Refresh();
}

int Collider::Layer() const { return GetGameObject()->Layer(); }

Rigidbody* Collider::GetAttachedRigidbody() const {
  // While attached, the stored body answers; otherwise the nearest enabled Rigidbody is searched
  // for, from this object up through its parents.
  if (_attachedTo) return _attachedTo;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* rb = t->GetGameObject()->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

PhysicsBody* Collider::Body() const { return _attachedTo ? _attachedTo->Body() : _ownBody; }

ShapeDesc Collider::MakeDesc(const Component* bodyOwner) const {
  ShapeDesc d;
  Describe(d);
  const Transform& t = GetTransform();
  d.scale = t.LossyScale();
  d.layer = Layer();
  d.owner = const_cast<Collider*>(this);
  d.friction = _friction;
  d.restitution = _bounciness;
  if (!bodyOwner || bodyOwner->GetGameObject() == GetGameObject()) {
    // The body's frame has no scale, so it is applied here: center (0, 1, 0) at scale 2 becomes
    // (0, 2, 0).
    d.center = _center * d.scale;
    return d;
  }
  // A child of the body's object: its pose in the body's unscaled frame.
  const Transform& frame = bodyOwner->GetTransform();
  const glm::quat inverse = glm::inverse(frame.Rotation());
  // TransformPoint has already applied the scale. With an unrotated body at (10, 0, 0), a world
  // center of (10, 2, 0) becomes (0, 2, 0).
  d.center = inverse * (t.TransformPoint(_center) - frame.Position());
  d.rotation = inverse * t.Rotation();
  return d;
}

void Collider::Attach() {
  if (Body() || !GetGameObject() || !HasShape()) return;
  Scene* scene = GetGameObject()->GetScene();
  if (!scene) return;
  if (!_isTrigger) {
    // A Rigidbody that has no body yet is passed over, and the collider gets a static body of its
    // own.
    if (Rigidbody* rb = GetAttachedRigidbody(); rb && rb->Body()) {
      _shapeId = rb->AttachCollider(*this);
      if (_shapeId) _attachedTo = rb;
      return;
    }
  }
  PhysicsWorld& world = PhysicsWorld::Of(*scene);
  _ownBody = world.CreateBody(_isTrigger ? BodyType::Trigger : BodyType::Static);
  _ownBody->SetOwner(this);
  _ownBody->SetRigidbody(_isTrigger ? GetAttachedRigidbody() : nullptr);
  _ownBody->SetMeetsStaticMeshes(_meetsStaticMeshes);
  _ownBody->SetLayer(Layer());
  _ownBody->SetPose(GetTransform().Position(), GetTransform().Rotation());
  _synced = false;
  // Without a shape the body is removed again, so Body() returns null.
  if (!_ownBody->AddShape(MakeDesc(nullptr))) {
    world.DestroyBody(_ownBody);
    _ownBody = nullptr;
  }
}

void Collider::Detach() {
  if (_attachedTo) {
    _attachedTo->DetachCollider(*this, _shapeId);
    _attachedTo = nullptr;
    _shapeId = 0;
  }
  if (_ownBody) {
    _ownBody->World().DestroyBody(_ownBody);
    _ownBody = nullptr;
  }
}

void Collider::Refresh() {
  // While disabled, setters only store their values; OnEnable builds the shape from them.
  if (!_live) return;
  Detach();
  Attach();
}

void Collider::SyncPose() {
  // A shape inside a Rigidbody's body has no pose of its own to set.
  if (_ownBody) _ownBody->SetPose(GetTransform().Position(), GetTransform().Rotation());
  _synced = false;
}

void Collider::SetTrigger(bool trigger) {
  _isTrigger = trigger;
  Refresh();
}
void Collider::SetMeetsStaticMeshes(bool meets) {
  if (meets == _meetsStaticMeshes) return;
  _meetsStaticMeshes = meets;
  Refresh();
}
void Collider::SetCenter(const glm::vec3& center) {
  _center = center;
  Refresh();
}
void Collider::SetFriction(float friction) {
  _friction = friction;
  Refresh();
}
void Collider::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  Refresh();
}

void Collider::OnEnable() {
  _live = true;
  Attach();
}

void Collider::OnDisable() {
  _live = false;
  Detach();
}

void Collider::BeforePhysicsStep(PhysicsBody& body) {
  // Triggers ride along with their object (checkpoints, volumes on cars); one that stands
  // still keeps its bounds in the broadphase untouched.
  if (!_isTrigger) return;
  const glm::vec3 position = GetTransform().Position();
  const glm::quat rotation = GetTransform().Rotation();
  // An exact comparison, so even the smallest move is passed on.
  if (_synced && position == _syncedPosition && rotation == _syncedRotation) return;
  body.SetPose(position, rotation);
  _synced = true;
  _syncedPosition = position;
  _syncedRotation = rotation;
}

void Collider::OnPhysicsContact(ContactPhase phase, const Collision& collision) {
  SendCollision(GetGameObject(), phase, collision);
}

void Collider::OnPhysicsTrigger(ContactPhase phase, PhysicsBody& otherBody, Collider* otherCollider) {
  if (!otherCollider) return;
  // A trigger ignores the body it rides on. The first test keeps two missing Rigidbodies from
  // counting as the same one.
  if (_isTrigger && otherBody.GetRigidbody() && otherBody.GetRigidbody() == GetAttachedRigidbody()) return;
  SendTrigger(GetGameObject(), phase, *otherCollider);
}

}  // namespace engine
