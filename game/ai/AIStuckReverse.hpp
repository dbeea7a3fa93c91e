#pragma once
// The stuck counter and the reverse manoeuvre every AI driver shares: a car
// that wants to go but stands still for a while backs out; stuck again soon
// after a reverse, it is put back on its way instead.
#include "game/ai/AIConfigs.hpp"

namespace game {

struct AIStuckReverse {
  enum class Outcome { None, StartReverse, Reset };

  bool Reverse = false;
  float ReverseTimer = 0;
  double LastReverceTime = 0;  // game time when the last reverse ended
  int ReverseCount = 0, ResetCount = 0;

  // After the forward commands: `stalled` when the pedal asks for more than 0.1 but the car is below 1 m/s.
  // On StartReverse the reverse has begun; on Reset the driver puts the car back.
  Outcome Check(bool stalled, const BaseAIConfig& config, float dt, double now);
  // One step of a running reverse; it ends after `ReverceTime`.
  void Step(const BaseAIConfig& config, float dt, double now);
};

}  // namespace game
