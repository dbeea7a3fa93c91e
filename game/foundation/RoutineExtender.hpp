#pragma once
// Delayed callbacks as routines on a host.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class RoutineExtender {
 public:
  using Callback = std::function<void()>;
  // After `seconds` of game time.
  static engine::RoutineHandle WaitForSeconds(engine::Component& host, float seconds, Callback callback);
  // After `seconds` of real time.
  static engine::RoutineHandle WaitForSecondsRealtime(engine::Component& host, float seconds, Callback callback);
  // At the end of the current frame.
  static engine::RoutineHandle WaitEndOfFrame(engine::Component& host, Callback callback);
};

}  // namespace game
