/*
 * Passes the boost chance through the archive, then clamps it to 0..1, so 1.5 becomes 1.
 */
#include "game/ai/AITrigger.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(AITrigger);

void AITrigger::Visit(engine::Archive& a) {
  a.Field("BoostProbability", BoostProbability);
  BoostProbability = std::clamp(BoostProbability, 0.0f, 1.0f);
}

}  // namespace game
