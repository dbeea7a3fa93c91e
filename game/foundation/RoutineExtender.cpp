/*
 * Runs a callback once after a wait, by moving it into a small coroutine that the host component
 * starts, and returns the handle of that routine.
 */
#include "game/foundation/RoutineExtender.hpp"

#include "game/foundation/Yielders.hpp"

namespace game {
namespace {

// Parameters are taken by value because the coroutine outlives the call that started it; a
// reference to the caller's callback could dangle by the time the wait ends.
engine::Routine AfterScaled(float seconds, RoutineExtender::Callback callback) {
  co_await Yielders::WaitForSeconds(seconds);
  // Calling an empty std::function throws, so a null callback turns the routine into a plain wait.
  if (callback) callback();
}

engine::Routine AfterRealtime(float seconds, RoutineExtender::Callback callback) {
  co_await engine::WaitForSecondsRealtime{seconds};
  if (callback) callback();
}

engine::Routine AtEndOfFrame(RoutineExtender::Callback callback) {
  co_await Yielders::EndOfFrame;
  if (callback) callback();
}

}  // namespace

engine::RoutineHandle RoutineExtender::WaitForSeconds(engine::Component& host, float seconds, Callback callback) {
  return host.StartRoutine(AfterScaled(seconds, std::move(callback)));
}

engine::RoutineHandle RoutineExtender::WaitForSecondsRealtime(engine::Component& host, float seconds,
                                                              Callback callback) {
  return host.StartRoutine(AfterRealtime(seconds, std::move(callback)));
}

engine::RoutineHandle RoutineExtender::WaitEndOfFrame(engine::Component& host, Callback callback) {
  return host.StartRoutine(AtEndOfFrame(std::move(callback)));
}

}  // namespace game
