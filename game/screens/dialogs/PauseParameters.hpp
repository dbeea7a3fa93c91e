#pragma once
#include "game/ui/IWindowParameters.hpp"

namespace game {

class CarController;

// What the pause window shows the statistics of: the player's car.
class PauseParameters : public IWindowParameters {
 public:
  PauseParameters() = default;
  explicit PauseParameters(CarController* car) : _car(car) {}
  CarController* Car() const { return _car; }

 private:
  CarController* _car = nullptr;
};

}  // namespace game
