#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class UtilsHelper {
 public:
  // Calls at once, then every `delay` seconds of game time, until stopped.
  static engine::RoutineHandle PreInvokePeriodically(engine::Component& host, std::function<void()> callback,
                                                     float delay);
  // Waits `delay` first, then calls, again and again, until stopped.
  static engine::RoutineHandle PastInvokePeriodically(engine::Component& host, std::function<void()> callback,
                                                      float delay);
  static bool GetRandomBool();
  static void CopyToClipboard(const std::string& text);
};

}  // namespace game
