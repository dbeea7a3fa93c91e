/*
 * Sets the time scale to 0 or 1 and then raises the matching event, so listeners already see the
 * new scale.
 */
#include "game/foundation/TimeHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

engine::Event<>& TimeHelper::TimeStopped() {
  // ResetAll clears the listeners, but the event object itself stays, so references to it remain
  // valid.
  static LastingEvent<> event;
  return event;
}

engine::Event<>& TimeHelper::TimeStarted() {
  static LastingEvent<> event;
  return event;
}

// Calls are not counted: one StartTime undoes several StopTime calls.
void TimeHelper::StopTime() {
  engine::log::Info("[TimeHelper::StopTime] Time stopped");
  engine::Time::SetTimeScale(0);
  TimeStopped().Raise();
}

void TimeHelper::StartTime() {
  engine::log::Info("[TimeHelper::StartTime] Time started");
  engine::Time::SetTimeScale(1);
  TimeStarted().Raise();
}

}  // namespace game
