#pragma once
// The gearbox's tuning, one record per car template.
#include <vector>

#include "engine/core/Archive.hpp"

namespace game {

struct GearboxConfig {
  float ChangeUpGearTime = 0.3f;
  float ChangeDownGearTime = 0.2f;
  bool AutomaticGearBox = true;
  std::vector<float> GearsRatio;  // forward gears, first gear first
  float MainRatio = 0;
  bool HasRGear = true;
  float ReversGearRatio = 0;  // entered positive
  int slipFrames = 10;

  void Visit(engine::Archive& a) {
    a.Field("ChangeUpGearTime", ChangeUpGearTime);
    a.Field("ChangeDownGearTime", ChangeDownGearTime);
    a.Field("AutomaticGearBox", AutomaticGearBox);
    a.Field("GearsRatio", GearsRatio);
    a.Field("MainRatio", MainRatio);
    a.Field("HasRGear", HasRGear);
    a.Field("ReversGearRatio", ReversGearRatio);
    a.Field("slipFrames", slipFrames);
  }
};

}  // namespace game
