/*
 * Times stalls and reverses with one shared timer: Check fills it while the car stalls, Step while
 * it backs out. Both zero it on handing over, so a driver should run one or the other in a step,
 * chosen by Reverse.
 */
#include "game/ai/AIStuckReverse.hpp"

namespace game {

AIStuckReverse::Outcome AIStuckReverse::Check(bool stalled, const BaseAIConfig& config, float dt, double now) {
  if (!stalled) {
    ReverseTimer = 0;
    return Outcome::None;
  }
  if (ReverseTimer < config.ReverceWaitTime) {
    ReverseTimer += dt;
    return Outcome::None;
  }
  ReverseTimer = 0;
  if (now - LastReverceTime > config.BetweenReverceTimeForReset) {
    Reverse = true;
    ++ReverseCount;
    return Outcome::StartReverse;
  }
  ++ResetCount;
  return Outcome::Reset;
}

void AIStuckReverse::Step(const BaseAIConfig& config, float dt, double now) {
  if (ReverseTimer < config.ReverceTime) {
    ReverseTimer += dt;
    return;
  }
  LastReverceTime = now;
  ReverseTimer = 0;
  Reverse = false;
}

}  // namespace game
