/*
 * Swaps an intact model for its broken one and controls whether the collider blocks. Start sets
 * the intact state, the trigger calls can switch the collider back and forth while the object
 * stands, and Destroy is final.
 */
#include "game/vehicle/DestroyableObject.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "game/foundation/RoutineExtender.hpp"

namespace game {

STREETLINE_COMPONENT(DestroyableObject);

void DestroyableObject::Visit(engine::Archive& a) {
  a.Field("_wholeObject", _wholeObject);
  a.Field("_destroyedObject", _destroyedObject);
  a.Field("_collider", _collider);
  a.Field("_speedToDestroy", _speedToDestroy);
}

void DestroyableObject::Start() {
  if (!_collider) _collider = GetComponent<engine::Collider>();
  // Scenery is placed after it is made: the static collider takes that place now.
  if (engine::Collider* collider = _collider.Get()) collider->SyncPose();
  if (_wholeObject) _wholeObject->SetActive(true);
  if (_destroyedObject) _destroyedObject->SetActive(false);
}

void DestroyableObject::EnableTrigger() {
  if (engine::Collider* collider = _collider.Get()) collider->SetTrigger(true);
}

void DestroyableObject::DisableTrigger() {
  if (engine::Collider* collider = _collider.Get()) collider->SetTrigger(false);
}

void DestroyableObject::Destroy() {
  // Breaking happens once; a second call would start another hide timer.
  if (_isDestroyed) return;
  _isDestroyed = true;
  if (_wholeObject) _wholeObject->SetActive(false);
  if (_destroyedObject) _destroyedObject->SetActive(true);
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  // After HideDelay, 10 seconds, the component's own object is switched off, not just the broken
  // model.
  RoutineExtender::WaitForSeconds(*this, HideDelay, [this] { GetGameObject()->SetActive(false); });
}

}  // namespace game
