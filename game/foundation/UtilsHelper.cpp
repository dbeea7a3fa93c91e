/*
 * Offers repeating callbacks, a coin toss and clipboard access. Both periodic methods start the
 * same endless coroutine on the host and differ in whether the first call comes before the first
 * wait. The returned handle is the caller's means to stop the repetition.
 */
#include "game/foundation/UtilsHelper.hpp"

#include <random>

#include "engine/core/Device.hpp"
#include "game/foundation/Yielders.hpp"
#include "game/foundation/GameRandom.hpp"

namespace game {
namespace {

// With a delay of 2 the calls come at about 0, 2, 4 seconds if callFirst is true, otherwise at 2,
// 4, 6. The callback must not be empty, since it is called without a test.
engine::Routine Periodically(std::function<void()> callback, float delay, bool callFirst) {
  if (callFirst) callback();
  for (;;) {
    co_await Yielders::WaitForSeconds(delay);
    callback();
  }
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

bool UtilsHelper::GetRandomBool() { return std::bernoulli_distribution(0.5)(GameRandom::Shared()); }

void UtilsHelper::CopyToClipboard(const std::string& text) { engine::Device::SetClipboardText(text); }

}  // namespace game
