/*
 * Registers the container component and turns StopAllRoutines into an error log, so the hosted
 * routines keep running.
 */
#include "game/foundation/RoutineContainer.hpp"

#include "engine/core/ComponentRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(RoutineContainer);

void RoutineContainer::StopAllRoutines() {
  engine::log::Error("[RoutineContainer::StopAllRoutines] Stopping every routine of the container is not allowed");
}

}  // namespace game
