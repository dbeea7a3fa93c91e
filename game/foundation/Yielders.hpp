#pragma once
// Shared wait objects for fixed durations, end of frame and the next physics step.
#include "engine/core/Routine.hpp"

namespace game {

class Yielders {
 public:
  static const engine::WaitForSeconds& WaitForSeconds(float seconds);
  static const engine::EndOfFrame EndOfFrame;
  static const engine::WaitForFixedUpdate FixedUpdate;
};

}  // namespace game
