#pragma once
// Put in a scene file, builds the speed-test strip on Awake: a straight
// three-lane road between barriers, with posts at the distances a designer
// times (60, 160, 250 and 402 m, then every kilometre) and the "Spawn" slot
// on the start line, facing down the strip (+Z).
#include <array>
#include <memory>

#include "engine/core/Component.hpp"
#include "game/city/CityLayout.hpp"

namespace game {

class City;

class SpeedStripLoader : public engine::Component {
 public:
  static constexpr float kLength = 3800.0f;  // start line to the far end, room for a top-speed run
  static constexpr float kWidth = 24.0f;
  static constexpr std::array<float, 4> kTimedDistances{60, 160, 250, 402};

  void Awake() override;
  // The strip's layout; the start line is at z = StartZ().
  static CityLayout Layout();
  static float StartZ() { return -kLength / 2 + 20; }

  City* Built() const { return _city; }

 private:
  City* _city = nullptr;
};

}  // namespace game
