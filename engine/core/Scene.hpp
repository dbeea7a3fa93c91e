/*
 * Keeps a scene's objects as shared pointers in one flat list and its systems as unique pointers
 * tagged with their type. Lookups scan these lists in insertion order and hand out raw pointers
 * that own nothing. Systems point back at their scene, so a scene cannot be copied.
 */
#pragma once
// A loaded scene: its game objects and its per-scene systems.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneSystem.hpp"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  const std::vector<std::shared_ptr<GameObject>>& Objects() const { return _objects; }
  std::vector<GameObject*> RootObjects() const;
  // "Root/Child/Grandchild"; the first root of that name.
  GameObject* Find(std::string_view path) const;

  // Matches by dynamic_cast, so T may be a base class, and an object with two matching components
  // appears twice.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& object : _objects) {
      if (object->IsDestroying() || (!includeInactive && !object->IsActiveInHierarchy())) continue;
      for (const auto& c : object->Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    return out;
  }

  template <class T, class... A>
  T& AddSystem(A&&... args) {
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *system;
    // Set once T's constructor has finished, so GetScene() is still null inside that constructor.
    static_cast<SceneSystem&>(ref)._scene = this;
    _systems.push_back({std::type_index(typeid(T)), std::move(system)});
    return ref;
  }
  // Compares the exact type given to AddSystem: a system added as a derived class is not found by
  // its base.
  template <class T>
  T* GetSystem() const {
    for (const auto& entry : _systems)
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
    return nullptr;
  }
  // The arguments are used only when no T exists yet; otherwise they are ignored.
  template <class T, class... A>
  T& GetOrAddSystem(A&&... args) {
    if (T* found = GetSystem<T>()) return *found;
    return AddSystem<T>(std::forward<A>(args)...);
  }

 private:
  friend class Runtime;
  friend class GameObject;
  friend void DontDestroyOnLoad(GameObject*);
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<SceneSystem> system;
  };
  void Adopt(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> Release(GameObject* object);
  // Runs OnDisable/OnDestroy on everything and drops it.
  void DestroyAll();

  std::string _name;
  // Holds children as well as roots; the hierarchy itself lives in the transforms.
  std::vector<std::shared_ptr<GameObject>> _objects;
  std::vector<SystemEntry> _systems;
};

}  // namespace engine
