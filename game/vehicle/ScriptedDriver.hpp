#pragma once
// A driver whose pedals and steering are set by code: scenarios, tests and
// benchmarks drive cars with it.
#include "game/vehicle/IMovementControl.hpp"

namespace game {

class ScriptedDriver final : public IMovementControl {
 public:
  float acceleration = 0;
  float brakeReverse = 0;
  float horizontal = 0;
  bool handBrake = false;
  bool boost = false;

  float Acceleration() const override { return acceleration; }
  float BrakeReverse() const override { return brakeReverse; }
  float Horizontal() const override { return horizontal; }
  bool HandBrake() const override { return handBrake; }
  bool Boost() const override { return boost; }

  void Release() { *this = ScriptedDriver{}; }
};

}  // namespace game
