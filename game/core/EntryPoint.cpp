/*
 * Hands out the RoutineContainer singleton by reference, so the instance must exist by then.
 */
#include "game/core/EntryPoint.hpp"

#include "game/core/RoutineContainer.hpp"

namespace game {

RoutineContainer& EntryPoint::Ticker() { return *RoutineContainer::Instance(); }

}  // namespace game
