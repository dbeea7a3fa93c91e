#pragma once
#include "game/foundation/ActivityHelper.hpp"

namespace game {

// Enabled: the cursor is free and visible; disabled: locked to the window and hidden.
class CursorHelper : public ActivityHelper<CursorHelper> {
 protected:
  void OnEnableHook() override;
  void OnDisableHook() override;
};

}  // namespace game
