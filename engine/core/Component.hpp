#pragma once
// Behaviour attached to a game object. The runtime calls the lifecycle hooks:
// Awake (once, when the object is first active), OnEnable/OnDisable, Start
// (before the first Update), Update, FixedUpdate (every 0.02 s step),
// LateUpdate, OnDestroy; physics calls the collision and trigger hooks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Archive;
class Collider;
class Collision;
class GameObject;
class Transform;

enum class TransformChange : unsigned char;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* GetGameObject() const { return _gameObject; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Serialised fields, read from templates and scenes.
  virtual void Visit(Archive&) {}
  // Registered type name, empty for unregistered classes.
  std::string TypeName() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  virtual void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions tell the runtime the class has no such hook, and it stops calling them.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Only on objects whose transform was asked to NotifyChanges: a UI rectangle keeps its
  // layout until its scale, parent, children or activity change.
  virtual void OnTransformChanged(TransformChange) {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scene;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;  // OnEnable ran without a matching OnDisable
  // Per-frame hooks the runtime still calls; a base hook clears its bit when it runs.
  enum FrameHook : unsigned char { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };
  unsigned char _frameHooks = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;
  std::uint64_t _attachOrder = 0;  // the place of its hooks in every frame walk
};

}  // namespace engine

// The GetComponent family is defined with GameObject.
#include "engine/core/GameObject.hpp"
