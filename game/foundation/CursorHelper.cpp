/*
 * Maps the switch to the device cursor: SetCursor takes locked first, then visible.
 */
#include "game/foundation/CursorHelper.hpp"

#include "engine/core/Device.hpp"

namespace game {

void CursorHelper::OnEnableHook() { engine::Device::SetCursor(false, true); }
void CursorHelper::OnDisableHook() { engine::Device::SetCursor(true, false); }

}  // namespace game
