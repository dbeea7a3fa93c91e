/*
 * Registers the component; its event forwarding is inline in the header.
 */
#include "engine/physics/TriggerEvents.hpp"

#include "engine/core/ComponentRegistry.hpp"

namespace engine {

STREETLINE_COMPONENT(TriggerEvents);

}  // namespace engine
