#pragma once
// Grows the whole city from its plan. The same plan always gives the same city.
#include "game/city/CityLayout.hpp"
#include "game/city/CityPlan.hpp"

namespace game {

class CityGenerator {
 public:
  static CityLayout Generate(const CityPlan& plan);
};

}  // namespace game
