/*
 * Keeps four launch numbers behind read-only accessors and exchanges them with an archive.
 */
#pragma once
// Engine rates and the rpm window of a race start.
#include "engine/core/Archive.hpp"

namespace game {

struct LaunchConfig {
  float _rpmRateUp = 0;
  float _rpmRateDown = 0;
  // Both bounds start at 0, so until values are loaded the window has no width; nothing here
  // enforces that the minimum stays below the maximum.
  float _rangeMinRPM = 0;
  float _rangeMaxRPM = 0;

  float RPMRateUp() const { return _rpmRateUp; }
  float RPMRateDown() const { return _rpmRateDown; }
  float RangeMinRPM() const { return _rangeMinRPM; }
  float RangeMaxRPM() const { return _rangeMaxRPM; }

  void Visit(engine::Archive& a) {
    a.Field("_rpmRateUp", _rpmRateUp);
    a.Field("_rpmRateDown", _rpmRateDown);
    a.Field("_rangeMinRPM", _rangeMinRPM);
    a.Field("_rangeMaxRPM", _rangeMaxRPM);
  }
};

}  // namespace game
