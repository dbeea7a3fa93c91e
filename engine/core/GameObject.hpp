#pragma once
// A named object in a scene: a transform plus components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // Use Scene::CreateObject or Instantiate; objects are owned by their scene.
  explicit GameObject(std::string name, Scene* scene);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  void SetLayerRecursively(int layer);
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene* GetScene() const { return _scene; }

  bool ActiveSelf() const { return _activeSelf; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto component = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Attaches a component made elsewhere (templates make them by type name).
  Component* Attach(std::shared_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
      if (auto* found = t->GetGameObject()->GetComponent<T>()) return found;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

  // Awake/OnEnable for a tree built while activation was suspended (templates).
  void ActivateLoadedTree();

 private:
  friend class Scene;
  friend class Runtime;
  friend class Transform;
  friend void DontDestroyOnLoad(GameObject*);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    for (Transform* child : _transform.Children()) child->GetGameObject()->CollectInChildren<T>(out, includeInactive);
  }
  // Awake/OnEnable or OnDisable after the object's active state in the hierarchy changed.
  void PropagateActivation(bool wasActive);
  static void Wake(Component& c);
  void RemoveDestroyedComponents();

  std::string _name;
  std::string _tag;
  int _layer = 0;
  bool _activeSelf = true;
  Scene* _scene;
  Transform _transform;
  std::vector<std::shared_ptr<Component>> _components;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root object into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/ArchiveRef.hpp"
