#pragma once
#include "game/foundation/ActivityHelper.hpp"

namespace game {

// The game's audio output: paused and silent while disabled.
class AudioListenerHelper : public ActivityHelper<AudioListenerHelper> {
 protected:
  void OnEnableHook() override;
  void OnDisableHook() override;
};

}  // namespace game
