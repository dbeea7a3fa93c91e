#pragma once
// The cars a scenario can put on the road: one template per car in
// content/templates/Cars.
#include <string>
#include <vector>

namespace game {

class CarTemplates {
 public:
  static std::string PathOf(int carId);  // "Cars/P_Car_<id>"
  static bool Exists(int carId);
  // Sorted ids of every car template shipped.
  static std::vector<int> KnownIds();
};

}  // namespace game
