#pragma once
// Something whose health scales what the car can do (the engine's damageable
// part). A car without one reads as full health.

namespace game {

class IHealthSource {
 public:
  virtual ~IHealthSource() = default;
  virtual float HealthPercent() const = 0;  // 0..1
};

}  // namespace game
