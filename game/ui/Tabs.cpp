#include "game/ui/Tabs.hpp"

#include "engine/core/ComponentRegistry.hpp"

namespace game {

// A panel that only shows and hides its object.
STREETLINE_COMPONENT(PanelBase);

}  // namespace game
