#pragma once
// The three rating bars of a car (out of 100), its catalog ratings raised by
// the player's upgrade levels.
#include <cstdint>

#include "engine/core/Component.hpp"

namespace game {

class CommonBar;

class CarParametersView : public engine::Component {
 public:
  struct Ratings {
    float Speed = 0;
    float Handling = 0;
    float Acceleration = 0;
  };
  static constexpr float MaxRating = 100;

  // The catalog ratings plus engine x1.2 + transmission x0.6 on speed, tires +
  // suspension on handling, engine x0.6 + transmission x1.2 on acceleration.
  static Ratings Compute(std::int32_t carId);

  void Visit(engine::Archive& a) override;
  void UpdateView(std::int32_t carId);

 private:
  engine::Ref<CommonBar> _speed, _handling, _acceleration;
};

}  // namespace game
