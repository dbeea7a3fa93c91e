#pragma once
#include "game/foundation/SingletonBehaviour.hpp"

namespace game {

// The game-wide host of background routines; lives for the whole run.
class RoutineContainer : public SingletonBehaviour<RoutineContainer> {
 public:
  bool Persistent() const override { return true; }
  // Background loads started here must not be cut off wholesale.
  void StopAllRoutines() override;
};

}  // namespace game
