#pragma once
// Distances and speeds for display in the player's units, each with the
// localization key of its unit label.
#include <string_view>

#include "game/data/OptionEnums.hpp"

namespace game {

struct UnitValue {
  float Value = 0;
  std::string_view LabelKey;
};

class UnitsConverters {
 public:
  // The player's units option; metric until the profile is loaded.
  static UnitsSystem CurrentUnits();
  // Metres, or yards.
  static UnitValue MToM(UnitsSystem system, float metres);
  // Kilometres, or miles.
  static UnitValue MToKm(UnitsSystem system, float metres);
  // km/h, or mph, from metres per second.
  static UnitValue MpsToKph(UnitsSystem system, float metresPerSecond);
  // km/h, or mph, from km/h.
  static UnitValue KphToKph(UnitsSystem system, float kilometresPerHour);
};

}  // namespace game
