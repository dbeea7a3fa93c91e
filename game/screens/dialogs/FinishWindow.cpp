#include "game/screens/dialogs/FinishWindow.hpp"

#include "engine/core/ComponentRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(FinishWindow);

}  // namespace game
