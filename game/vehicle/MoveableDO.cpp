/*
 * Records the part's local position at first set-up, lets hits shift it, and returns it there on
 * Restore.
 */
#include "game/vehicle/MoveableDO.hpp"

#include "engine/core/ComponentRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(MoveableDO);

void MoveableDO::InitDamageObject() {
  if (IsInited()) return;
  DamageableObject::InitDamageObject();
  RememberPosition();
}

void MoveableDO::RememberPosition() { _initialPosition = GetTransform().LocalPosition(); }

void MoveableDO::Restore() {
  DamageableObject::Restore();
  GetTransform().SetLocalPosition(_initialPosition);
}

// Offsets add up over calls and are in the parent's space.
void MoveableDO::MoveObject(const glm::vec3& offset) {
  GetTransform().SetLocalPosition(GetTransform().LocalPosition() + offset);
}

}  // namespace game
