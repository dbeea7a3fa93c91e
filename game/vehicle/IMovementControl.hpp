#pragma once
// The pedals and steering of a car, read by the car every physics step. The
// player's input and the AI drivers implement it.

namespace game {

class IMovementControl {
 public:
  virtual ~IMovementControl() = default;
  virtual float Acceleration() const = 0;  // 0..1 throttle
  virtual float BrakeReverse() const = 0;  // 0..1 brake, reverse when standing
  virtual float Horizontal() const = 0;    // -1..1, negative = left
  virtual bool HandBrake() const = 0;
  virtual bool Boost() const = 0;  // nitro
};

}  // namespace game
