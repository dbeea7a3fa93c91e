/*
 * Keeps a game object's components in step with activation, loading and destruction. SetActive and
 * Attach lead to Wake, which runs Awake and OnEnable; while the Runtime has activation suspended
 * these hooks are held back, and ActivateLoadedTree later runs them from parent to child. Destroy
 * merely schedules with the Runtime, and RemoveDestroyedComponents lets go of the dead ones. The
 * flags _awoken and _enableCalled on each component keep hooks from repeating.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene), _transform(this) {}

GameObject::~GameObject() {
  // Children are owned by the scene, not by us: unlink both ways.
  for (Transform* child : _transform.Children()) child->_parent = nullptr;
  if (Transform* parent = _transform.Parent()) {
    std::erase(parent->_children, &_transform);
    parent->Changed(TransformChange::Children);
  }
}

bool GameObject::IsActiveInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->Parent())
    if (!t->GetGameObject()->_activeSelf) return false;
  return true;
}

void GameObject::SetLayerRecursively(int layer) {
  _layer = layer;
  for (Transform* child : _transform.Children()) child->GetGameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (active == _activeSelf) return;
  // Taken before the flag changes, so PropagateActivation can compare old and new. Under an
  // inactive parent both are false and no hook runs.
  const bool wasActive = IsActiveInHierarchy();
  _activeSelf = active;
  _transform.Changed(TransformChange::Activity);
  PropagateActivation(wasActive);
}

void GameObject::PropagateActivation(bool wasActive) {
  const bool nowActive = IsActiveInHierarchy();
  if (nowActive == wasActive) return;
  // Comes before the suspension check, so frame hooks go stale even while component hooks are held
  // back.
  Runtime::Get().FrameHooksStale();
  if (Runtime::Get().ActivationSuspended()) return;
  auto components = _components;  // hooks may add components
  for (const auto& c : components) {
    if (c->IsDestroying()) continue;
    if (nowActive) {
      Wake(*c);
    } else {
      // OnDisable answers an earlier OnEnable; the flag is cleared first so a nested call does not
      // repeat it.
      if (c->_enableCalled) {
        c->_enableCalled = false;
        c->OnDisable();
      }
      Runtime::Get().GetRoutines().StopAllOf(c.get());
    }
  }
  auto children = _transform.Children();
  for (Transform* child : children) {
    GameObject* go = child->GetGameObject();
    // A child switched off itself was inactive before and stays so, hence its subtree is skipped.
    // The others shared this object's old state, so the same wasActive fits them.
    if (go->_activeSelf && !go->IsDestroying()) go->PropagateActivation(wasActive);
  }
}

// Awake once in a component's life, then OnEnable while it is enabled (Awake may destroy it).
void GameObject::Wake(Component& c) {
  if (!c._awoken) {
    // Set before Awake, so a hook that reactivates this object cannot run Awake twice.
    c._awoken = true;
    Runtime::Get().FrameHooksStale();
    c.Awake();
  }
  if (c._enabled && !c._enableCalled && !c.IsDestroying()) {
    c._enableCalled = true;
    c.OnEnable();
  }
}

Component* GameObject::Attach(std::shared_ptr<Component> component) {
  Component* raw = component.get();
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  Runtime::Get().AddFrameHooks(*raw);
  if (!Runtime::Get().ActivationSuspended() && IsActiveInHierarchy()) Wake(*raw);
  return raw;
}

void GameObject::ActivateLoadedTree() {
  if (!IsActiveInHierarchy()) return;
  auto components = _components;
  for (const auto& c : components) {
    if (!c->IsDestroying()) Wake(*c);
  }
  auto children = _transform.Children();
  for (Transform* child : children) child->GetGameObject()->ActivateLoadedTree();
}

void GameObject::RemoveDestroyedComponents() {
  // Comes before the erase, which may release the last owner of a component.
  Runtime::Get().DropDeadFromFrameHooks();
  std::erase_if(_components, [](const auto& c) { return !c->IsAlive(); });
}

void Destroy(GameObject* object) {
  if (object) Runtime::Get().ScheduleDestroy(object);
}

void Destroy(Component* component) {
  if (component) Runtime::Get().ScheduleDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->GetTransform().Root()->GetGameObject();
  Scene& persistent = Runtime::Get().PersistentScene();
  Scene* from = root->GetScene();
  if (from == &persistent) return;
  // Gathered first, so the walk over Objects() is over before ownership starts to move.
  std::vector<GameObject*> subtree;
  for (const auto& o : from->Objects())
    if (o->GetTransform().IsChildOf(&root->GetTransform())) subtree.push_back(o.get());
  for (GameObject* o : subtree) {
    persistent.Adopt(from->Release(o));
    o->_scene = &persistent;
  }
  Runtime::Get().FrameHooksStale();
}

}  // namespace engine
