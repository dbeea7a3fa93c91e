#pragma once
// Position, rotation and scale of a game object in its parent's space.
// Coordinates are left-handed: X right, Y up, Z forward. Forward() is +Z and
// Right() is +X; renderers use glm's *LH matrices so the picture is not mirrored.
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// What changed about an object's place in the hierarchy (see Transform::NotifyChanges).
enum class TransformChange : unsigned char { Scale, Parent, Children, Activity };

class Transform {
 public:
  explicit Transform(GameObject* owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* GetGameObject() const { return _owner; }

  const glm::vec3& LocalPosition() const { return _localPosition; }
  const glm::quat& LocalRotation() const { return _localRotation; }
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
  void SetLocalRotation(const glm::quat& r) { _localRotation = r; }
  void SetLocalScale(const glm::vec3& s) {
    const bool changed = _notify && s != _localScale;
    _localScale = s;
    if (changed) Changed(TransformChange::Scale);
  }
  // Euler angles in degrees, applied Z, then X, then Y.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 EulerAngles() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  glm::vec3 TransformVector(const glm::vec3& v) const;
  glm::vec3 InverseTransformVector(const glm::vec3& v) const;

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;

  void Translate(const glm::vec3& delta, bool worldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  Transform* Parent() const { return _parent; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return _children.size(); }
  Transform* GetChild(std::size_t i) const { return _children[i]; }
  const std::vector<Transform*>& Children() const { return _children; }
  // "Body/Wheels/FL": by child names, below this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* Root();
  std::size_t SiblingIndex() const;

  // From now on the object's components hear of changes to its scale, parent,
  // children and activity (OnTransformChanged). Costs nothing for the others.
  void NotifyChanges() { _notify = true; }

 private:
  friend class GameObject;
  friend class Runtime;
  void Changed(TransformChange what);
  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1, 0, 0, 0};
  glm::vec3 _localScale{1.0f};
  bool _notify = false;
};

// Euler angles in degrees, applied Z, then X, then Y; shared by transforms and data files.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
