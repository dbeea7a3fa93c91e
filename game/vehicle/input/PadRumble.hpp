#pragma once
// Shakes the player's pads when the car hits something (harder for a harder
// hit) and when a wheel takes a kerb, where SDL's pads have motors.
#include "engine/core/Event.hpp"

namespace game {

class CarController;

class PadRumble {
 public:
  static constexpr float kFullImpactSpeed = 15.0f;  // m/s of closing speed for full strength
  static constexpr float kKerbJolt = 0.12f;         // suspension travel in one step that counts as a kerb
  static constexpr float kKerbGap = 0.25f;          // seconds between two kerb rumbles

  explicit PadRumble(CarController& car);
  // Watches the wheels for kerbs; call once per frame.
  void Tick(float deltaTime);

 private:
  CarController& _car;
  engine::Subscription _collisions;
  float _sinceKerb = kKerbGap;
};

}  // namespace game
