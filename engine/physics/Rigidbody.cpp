/*
 * Mirrors a component's settings into a physics body that exists only from OnEnable to OnDisable.
 * The setting setters store their value first and then forward it, so a change made while there is
 * no body takes effect when OnEnable calls ApplySettings. The last pose, in _lastPosition and
 * _lastRotation, links the steps: AfterPhysicsStep records what the simulation wrote to the
 * object, and BeforePhysicsStep compares the object with it to spot moves made by code. Colliders
 * come and go through AttachCollider and DetachCollider, which keep _colliders in line with the
 * body's shapes.
 */
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/PhysicsMessages.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

STREETLINE_COMPONENT(Rigidbody);

void Rigidbody::Visit(Archive& a) {
  a.Field("_mass", _mass);
  a.Field("_drag", _drag);
  a.Field("_angularDrag", _angularDrag);
  a.Field("_useGravity", _useGravity);
  a.Field("_isKinematic", _isKinematic);
  a.Field("_constraints", _constraints);
  a.Field("_centerOfMass", _centerOfMass);
  // Loading fills the fields directly and bypasses the setters, so a live body must be brought up
  // to date here.
  if (a.IsLoading()) ApplySettings();
}

void Rigidbody::ApplySettings() {
  if (!_body) return;
  _body->SetKinematic(_isKinematic);
  _body->SetMass(_mass);
  _body->SetDrag(_drag);
  _body->SetAngularDrag(_angularDrag);
  _body->SetUseGravity(_useGravity);
  _body->SetConstraints(_constraints);
  _body->SetCenterOfMass(_centerOfMass);
}

void Rigidbody::OnEnable() {
  PhysicsWorld& world = PhysicsWorld::Of(*GetGameObject()->GetScene());
  _body = world.CreateBody(_isKinematic ? BodyType::Kinematic : BodyType::Dynamic);
  _body->SetOwner(this);
  _body->SetRigidbody(this);
  _body->SetLayer(GetGameObject()->Layer());
  // The starting pose is recorded as the last one, so the first BeforePhysicsStep does not take it
  // for a move by code.
  _lastPosition = GetTransform().Position();
  _lastRotation = GetTransform().Rotation();
  _body->SetPose(_lastPosition, _lastRotation);
  ApplySettings();
  // Colliders enabled before this body: move them in.
  for (Collider* c : GetComponentsInChildren<Collider>()) {
    // Only live, non-trigger colliders that resolve to this very component are moved; those under
    // another Rigidbody further down stay with it.
    if (c->IsTrigger() || !c->_live || c->GetAttachedRigidbody() != this) continue;
    // Detach comes first to drop the old attachment. The loop has to follow CreateBody, because
    // AttachCollider returns 0 while _body is null.
    c->Detach();
    c->Attach();
  }
}

void Rigidbody::OnDisable() {
  if (!_body) return;
  // DetachCollider erases from _colliders, so both loops walk a copy.
  const auto colliders = _colliders;
  for (Collider* c : colliders) c->Detach();
  _body->World().DestroyBody(_body);
  // Cleared before the colliders attach again, so that AttachCollider turns them away instead of
  // adding shapes to the destroyed body.
  _body = nullptr;
  // They carry on as static colliders, or join a body further up.
  for (Collider* c : colliders)
    if (c->_live) c->Attach();
}

// Returns the new shape's id, or 0 when there is no body or AddShape gives none; only a collider
// that got a shape is listed.
int Rigidbody::AttachCollider(Collider& collider) {
  if (!_body) return 0;
  const int id = _body->AddShape(collider.MakeDesc(this));
  if (id) _colliders.push_back(&collider);
  // The shape set changed the inertia; keep the chosen centre of mass.
  _body->SetMass(_mass);
  return id;
}

void Rigidbody::DetachCollider(Collider& collider, int shapeId) {
  // The list entry goes even without a body, so no pointer to a departing collider stays behind.
  std::erase(_colliders, &collider);
  if (_body) _body->RemoveShape(shapeId);
}

// For a dynamic body the comparison is exact. If the last step left the object at x = 5 and code
// then puts it at x = 8, the two differ and the body is teleported to 8; an untouched object
// leaves the body to the simulation.
void Rigidbody::BeforePhysicsStep(PhysicsBody& body) {
  const glm::vec3 position = GetTransform().Position();
  const glm::quat rotation = GetTransform().Rotation();
  if (_isKinematic) {
    body.MoveKinematic(position, rotation);
  } else if (position != _lastPosition || rotation != _lastRotation) {
    body.SetPose(position, rotation);  // moved by code since the last step
  }
  _lastPosition = position;
  _lastRotation = rotation;
}

void Rigidbody::AfterPhysicsStep(PhysicsBody& body) {
  // A kinematic object leads its body, so no pose flows back.
  if (_isKinematic) return;
  _lastPosition = body.Position();
  _lastRotation = body.Rotation();
  GetTransform().SetPositionAndRotation(_lastPosition, _lastRotation);
}

void Rigidbody::OnPhysicsContact(ContactPhase phase, const Collision& collision) {
  SendCollision(GetGameObject(), phase, collision);
  // A child collider's own object hears about its contacts too.
  GameObject* child = nullptr;
  // The first contact alone picks the child to notify; a collision without contacts reaches only
  // this component's object.
  if (!collision.contacts.empty() && collision.contacts.front().thisCollider)
    child = collision.contacts.front().thisCollider->GetGameObject();
  if (child && child != GetGameObject()) SendCollision(child, phase, collision);
}

void Rigidbody::OnPhysicsTrigger(ContactPhase phase, PhysicsBody& /*otherBody*/, Collider* otherCollider) {
  if (!otherCollider || otherCollider->GetAttachedRigidbody() == this) return;  // our own trigger
  SendTrigger(GetGameObject(), phase, *otherCollider);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  return _body ? _body->WorldCenterOfMass() : GetTransform().TransformPoint(_centerOfMass);
}
// Velocities live in the body alone: without one they read as zero, and a value set then is
// dropped.
glm::vec3 Rigidbody::Velocity() const { return _body ? _body->Velocity() : glm::vec3(0.0f); }
void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (_body) _body->SetVelocity(v);
}
glm::vec3 Rigidbody::AngularVelocity() const { return _body ? _body->AngularVelocity() : glm::vec3(0.0f); }
void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
  if (_body) _body->SetAngularVelocity(v);
}
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& p) const {
  return _body ? _body->GetPointVelocity(p) : glm::vec3(0.0f);
}
// The body's pose wins over the object's. The two can differ between a move of the object by code
// and the next step.
glm::vec3 Rigidbody::Position() const { return _body ? _body->Position() : GetTransform().Position(); }
glm::quat Rigidbody::Rotation() const { return _body ? _body->Rotation() : GetTransform().Rotation(); }

void Rigidbody::SetPosition(const glm::vec3& position) {
  const glm::quat rotation = Rotation();
  if (_body) _body->SetPose(position, rotation);
  GetTransform().SetPosition(position);
  // Recorded so the next step does not teleport the body again. _lastRotation stays as it was, so
  // a rotation made on the object but not yet passed to the body is still noticed.
  _lastPosition = position;
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
  const glm::vec3 position = Position();
  if (_body) _body->SetPose(position, rotation);
  GetTransform().SetRotation(rotation);
  _lastRotation = rotation;
}

void Rigidbody::SetMass(float mass) {
  _mass = mass;
  if (_body) _body->SetMass(mass);
}
void Rigidbody::SetDrag(float drag) {
  _drag = drag;
  if (_body) _body->SetDrag(drag);
}
void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = drag;
  if (_body) _body->SetAngularDrag(drag);
}
void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  if (_body) _body->SetUseGravity(use);
}
// Also switches which side leads the pose from the next step on. After a change to dynamic, an
// object moved since the last recorded pose counts as moved by code.
void Rigidbody::SetKinematic(bool kinematic) {
  _isKinematic = kinematic;
  if (_body) _body->SetKinematic(kinematic);
}
void Rigidbody::SetConstraints(std::uint32_t mask) {
  _constraints = mask;
  if (_body) _body->SetConstraints(mask);
}
void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
  _centerOfMass = local;
  if (_body) _body->SetCenterOfMass(local);
}

// Forces and torques are not stored: without a body they are lost.
void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
  if (_body) _body->AddForce(f, mode);
}
void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode mode) {
  if (_body) _body->AddRelativeForce(f, mode);
}
void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
  if (_body) _body->AddForceAtPosition(f, p, mode);
}
void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
  if (_body) _body->AddTorque(t, mode);
}
void Rigidbody::AddRelativeTorque(const glm::vec3& t, ForceMode mode) {
  if (_body) _body->AddRelativeTorque(t, mode);
}
bool Rigidbody::IsSleeping() const { return _body && _body->IsSleeping(); }
void Rigidbody::Sleep() {
  if (_body) _body->Sleep();
}
void Rigidbody::WakeUp() {
  if (_body) _body->WakeUp();
}

}  // namespace engine
