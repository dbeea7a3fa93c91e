/*
 * Creates, finds, hands over and tears down the game objects of one scene. CreateObject makes the
 * shared pointer that _objects keeps and returns a raw one; RootObjects and Find read that flat
 * list, while Release and Adopt move ownership out of one list and into another. DestroyAll, which
 * the destructor runs too, sends the closing callbacks and then clears both lists.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  // The parent's scene wins over this one, so a child goes into the scene its parent reports even
  // when another scene is asked.
  Scene* owner = parent ? parent->GetGameObject()->GetScene() : this;
  auto object = std::make_shared<GameObject>(std::move(name), owner);
  GameObject* raw = object.get();
  owner->_objects.push_back(std::move(object));
  if (parent) raw->GetTransform().SetParent(parent, false);
  return raw;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : _objects)
    if (!o->GetTransform().Parent() && !o->IsDestroying()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : RootObjects()) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    // If this root lacks the rest of the path, the loop tries the next root of the same name.
    // "Car/" leaves an empty rest, which yields the root itself.
    if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return t->GetGameObject();
  }
  return nullptr;
}

void Scene::Adopt(std::shared_ptr<GameObject> object) { _objects.push_back(std::move(object)); }

std::shared_ptr<GameObject> Scene::Release(GameObject* object) {
  auto it = std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == object; });
  if (it == _objects.end()) return {};
  auto owned = std::move(*it);
  _objects.erase(it);
  return owned;
}

void Scene::DestroyAll() {
  // Disable everything first, then destroy, like a scene unload.
  auto objects = _objects;
  // Both passes walk the copy, so a callback that changes _objects cannot invalidate the
  // iteration.
  for (const auto& o : objects) {
    for (const auto& c : o->Components()) {
      if (c->_enableCalled) {
        c->_enableCalled = false;
        c->OnDisable();
      }
    }
  }
  for (const auto& o : objects) {
    for (const auto& c : o->Components()) {
      Runtime::Get().GetRoutines().StopAllOf(c.get());
      if (c->_awoken) c->OnDestroy();
      c->_destroying = true;
      c->_alive = false;
    }
    o->_destroying = true;
    o->_alive = false;
  }
  if (!objects.empty()) Runtime::Get().DropDeadFromFrameHooks();
  _objects.clear();
  _systems.clear();  // after the objects: their destructors may still talk to a system
}

}  // namespace engine
