#pragma once
// The hash of every racing car's position and rotation at the moment the race
// ends for the player (the last way point passed, or the clock run out) in its
// last run, as a recorded race and its replay both report it.
#include <cstdint>
#include <map>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace game {

class CarController;

class RaceStateHash {
 public:
  // Follows the races from their starts.
  RaceStateHash();
  bool Taken() const { return _taken; }
  std::uint64_t Value() const { return _hash; }

 private:
  void Take();
  std::map<int, engine::Ref<CarController>> _cars;
  std::uint64_t _hash = 0;
  bool _taken = false;
  engine::Subscription _start, _point, _finish;
};

}  // namespace game
