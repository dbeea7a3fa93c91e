/*
 * Hands out the RoutineContainer instance, which must exist by then.
 */
#include "game/foundation/EntryPoint.hpp"

#include "game/foundation/RoutineContainer.hpp"

namespace game {

RoutineContainer& EntryPoint::Ticker() { return *RoutineContainer::Instance(); }

}  // namespace game
