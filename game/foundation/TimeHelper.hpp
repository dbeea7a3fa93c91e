#pragma once
#include "engine/core/Event.hpp"

namespace game {

// Game time on or off (time scale 1 or 0).
class TimeHelper {
 public:
  static void StopTime();
  static void StartTime();
  static engine::Event<>& TimeStopped();
  static engine::Event<>& TimeStarted();
};

}  // namespace game
