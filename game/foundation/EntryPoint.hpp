#pragma once

namespace game {

class RoutineContainer;

// Static access to the game-wide services that outlive scenes.
class EntryPoint {
 public:
  // The host of background routines.
  static RoutineContainer& Ticker();
};

}  // namespace game
