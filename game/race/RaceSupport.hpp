#pragma once
// The player's car in a race: blocked, repaired and put into launch mode while
// the grid waits, released at the start and when the race is left.
#include "engine/core/Event.hpp"

namespace game {

class CarController;

class RaceSupport {
 public:
  explicit RaceSupport(CarController* car);
  void Release();

 private:
  void Prepare();
  void Go();
  CarController* _carController;
  engine::Subscription _prepare, _start, _leave;
};

}  // namespace game
