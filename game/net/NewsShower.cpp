/*
 * Supplies a coroutine with an empty body, so callers can await it.
 */
#include "game/net/NewsShower.hpp"

namespace game {

engine::Routine NewsShower::TryShow() { co_return; }

}  // namespace game
