/*
 * Stores position, rotation and scale relative to the parent and derives world values on demand by
 * walking the parent chain, so moving a parent needs no update of its children. World setters
 * convert back into the parent's space before storing. SetParent keeps the parent pointer and the
 * parent's child list in step, then reports the change through Changed, which reaches components
 * only after NotifyChanges was called. World reads cost more the deeper the object sits.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.hpp"

namespace engine {

// The rightmost factor acts first: Z, then X, then Y. EulerFromQuat relies on this exact order.
glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // Inverse of Y * X * Z.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // For Y * X * Z this element is minus the sine of the X angle. Rounding can push it slightly
  // past 1, where asin would return NaN, hence the clamp.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near X = ±90 degrees, Y and Z turn about the same axis and the usual elements shrink towards
    // zero. Z is fixed at 0 and Y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  // Brings negative angles up by a full turn, so -90 comes out as 270.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { _localRotation = QuatFromEuler(degrees); }

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
  m *= glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  return _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

glm::quat Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }

// A per-axis product that ignores rotation, so it is only approximate when a rotated child sits
// under a parent with uneven scale.
glm::vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::SetPosition(const glm::vec3& p) {
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(const glm::quat& r) {
  // Undoes the parent's world rotation on the left, since Rotation() is parent times local.
  // Normalizing removes the drift of the product.
  _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * r) : r;
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}

// Points and vectors walk up (or down) the parent chain one level at a time:
// a fraction of the cost of building and inverting 4x4 matrices, and these
// run for every wheel of every car in every physics step.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  const glm::vec3 inParent = _localPosition + _localRotation * (_localScale * p);
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  const glm::vec3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
  // Undoes TransformPoint in reverse order: offset, rotation, then scale. A scale component of
  // zero cannot be inverted.
  return (glm::inverse(_localRotation) * (inParent - _localPosition)) / _localScale;
}

// Directions are only rotated and keep their length; the Vector versions below also apply scale,
// and neither adds position.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  const glm::vec3 inParent = _localRotation * (_localScale * v);
  return _parent ? _parent->TransformVector(inParent) : inParent;
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  const glm::vec3 inParent = _parent ? _parent->InverseTransformVector(v) : v;
  return (glm::inverse(_localRotation) * inParent) / _localScale;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  // A local delta is rotated but not scaled: (0,0,2) on an object turned 90 degrees about Y moves
  // it 2 world units along +X.
  SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat q = QuatFromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace) SetRotation(q * Rotation());
  else _localRotation = glm::normalize(_localRotation * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 dir = target - Position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  // quatLookAtLH points +Z along dir, which is our forward.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Moving under itself or one of its descendants would close a loop and make the parent walks
  // endless; such calls are silently ignored.
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
  // Activity and world pose are read before relinking, because all of them depend on the old
  // parent chain.
  const bool wasActive = _owner->IsActiveInHierarchy();
  const glm::vec3 pos = Position();
  const glm::quat rot = Rotation();
  const glm::vec3 scale = LossyScale();
  Transform* previous = _parent;
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
    // World scale 2 under a parent of scale 4 is stored as 0.5.
    _localScale = scale / parentScale;
  }
  // Listeners hear of the move only after links and local values are final, so they see the new
  // hierarchy.
  if (previous) previous->Changed(TransformChange::Children);
  if (_parent) _parent->Changed(TransformChange::Children);
  Changed(TransformChange::Parent);
  _owner->PropagateActivation(wasActive);
}

void Transform::Changed(TransformChange what) {
  if (!_notify) return;
  for (const auto& component : _owner->Components())
    if (!component->IsDestroying()) component->OnTransformChanged(what);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty and "." parts are skipped, so "Body//Wheels" equals "Body/Wheels" and an empty path
    // returns this transform.
    if (name.empty() || name == ".") continue;
    const Transform* next = nullptr;
    // Takes the first child of that name and never backtracks to a later one with the same name.
    for (Transform* child : current->_children) {
      if (child->_owner->Name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

std::size_t Transform::SiblingIndex() const {
  // A root gives 0, the same as a first child.
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace engine
