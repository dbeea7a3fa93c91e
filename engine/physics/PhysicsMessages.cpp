/*
 * Turns one contact or trigger report into calls on the components of a game object, picking the
 * Enter, Stay or Exit handler by phase. Both senders share one walk that tolerates handlers
 * changing the object.
 */
#include "engine/physics/PhysicsMessages.hpp"

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine {

namespace {

// Does nothing for a null, dying or inactive object, so callers need no checks. The copied shared
// pointers keep a component alive even if a handler removes it.
template <class Fn>
void ForEachEnabled(GameObject* object, Fn&& fn) {
  if (!object || object->IsDestroying() || !object->IsActiveInHierarchy()) return;
  // A handler may add or remove components: walk a copy, re-checking each.
  const std::vector<std::shared_ptr<Component>> components = object->Components();
  for (const auto& c : components) {
    if (c->IsDestroying() || !c->Enabled()) continue;
    fn(*c);
    // A handler may have destroyed or deactivated the object itself; the remaining components then
    // hear nothing.
    if (object->IsDestroying() || !object->IsActiveInHierarchy()) return;
  }
}

}  // namespace

void SendCollision(GameObject* object, ContactPhase phase, const Collision& collision) {
  ForEachEnabled(object, [&](Component& c) {
    switch (phase) {
      case ContactPhase::Enter: c.OnCollisionEnter(collision); break;
      case ContactPhase::Stay: c.OnCollisionStay(collision); break;
      case ContactPhase::Exit: c.OnCollisionExit(collision); break;
    }
  });
}

void SendTrigger(GameObject* object, ContactPhase phase, Collider& other) {
  ForEachEnabled(object, [&](Component& c) {
    switch (phase) {
      case ContactPhase::Enter: c.OnTriggerEnter(other); break;
      case ContactPhase::Stay: c.OnTriggerStay(other); break;
      case ContactPhase::Exit: c.OnTriggerExit(other); break;
    }
  });
}

}  // namespace engine
