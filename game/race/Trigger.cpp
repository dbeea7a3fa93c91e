/*
 * Raises a trigger's events only for colliders whose layer bit is set in its mask.
 */
#include "game/race/Trigger.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/physics/Collider.hpp"

namespace game {

STREETLINE_COMPONENT(Trigger);
STREETLINE_COMPONENT(TriggerEnterExit);
STREETLINE_COMPONENT(TriggerStay);

void Trigger::Visit(engine::Archive& a) { a.Field("_layers", _layers); }

void Trigger::Forward(TriggerEvent& event, engine::Collider& other) {
  if (event.Count() == 0) return;
  const int layer = other.Layer();
  // The range check comes first because shifting by 32 or more is undefined. Layer 5 needs bit
  // value 32.
  if (layer < 0 || layer >= 32 || !(_layers & (1u << layer))) return;
  event.Raise(other);
}

}  // namespace game
