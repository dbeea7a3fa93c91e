/*
 * Repeats callbacks on a component and offers a fair coin toss and a clipboard write. Both
 * repeating methods start the same endless routine and differ only in whether a call comes before
 * the first wait.
 */
#include "game/core/UtilsHelper.hpp"

#include <random>

#include "engine/core/Device.hpp"
#include "game/core/Yielders.hpp"

namespace game {
namespace {

// The parameters are taken by value because a coroutine outlives its caller's arguments: the frame
// keeps its own copy of the callback.
engine::Routine Periodically(std::function<void()> callback, float delay, bool callFirst) {
  if (callFirst) callback();
  // There is no exit, so the repetition lasts until the routine itself is stopped or destroyed.
  for (;;) {
    co_await Yielders::WaitForSeconds(delay);
    callback();
  }
}

std::mt19937& Random() {
  // Seeded once, then shared by later calls. The generator has no lock, so concurrent calls would
  // race.
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

engine::RoutineHandle UtilsHelper::PreInvokePeriodically(engine::Component& host, std::function<void()> callback,
                                                         float delay) {
  return host.StartRoutine(Periodically(std::move(callback), delay, true));
}

engine::RoutineHandle UtilsHelper::PastInvokePeriodically(engine::Component& host, std::function<void()> callback,
                                                          float delay) {
  return host.StartRoutine(Periodically(std::move(callback), delay, false));
}

bool UtilsHelper::GetRandomBool() { return std::bernoulli_distribution(0.5)(Random()); }

void UtilsHelper::CopyToClipboard(const std::string& text) { engine::Device::SetClipboardText(text); }

}  // namespace game
