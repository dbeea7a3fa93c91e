/*
 * Freezes and resumes game time by setting the engine's time scale to 0 or 1. The matching event
 * is raised after the change, so handlers already see the new scale.
 */
#include "game/core/TimeHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace game {

engine::Event<>& TimeHelper::TimeStopped() {
  // Built on the first call, so code that subscribes during static initialisation finds a live
  // event.
  static engine::Event<> event;
  return event;
}

engine::Event<>& TimeHelper::TimeStarted() {
  static engine::Event<> event;
  return event;
}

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
