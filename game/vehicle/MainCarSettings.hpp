/*
 * Nests one steering record inside a settings record, each passing its fields to the archive
 * through its own Visit.
 */
#pragma once
// The steering values of drift mode (ESP off), a settings asset.
#include "engine/core/Archive.hpp"

namespace game {

struct SteerSettings {
  // These defaults differ from SteerConfig's: an angle of 35 against 25, drift help of 0.3 against
  // 0.8, and a help speed of 15 against 20.
  float _maxAngle = 35;
  float _helpDriftIntensity = 0.3f;
  float _maxSpeedForMaxAngularHelp = 15;
  float _tcs = 0;

  float MaxAngle() const { return _maxAngle; }
  float HelpDriftIntensity() const { return _helpDriftIntensity; }
  float MaxSpeedForMaxAngularHelp() const { return _maxSpeedForMaxAngularHelp; }
  float TCS() const { return _tcs; }

  void Visit(engine::Archive& a) {
    a.Field("_maxAngle", _maxAngle);
    a.Field("_helpDriftIntensity", _helpDriftIntensity);
    a.Field("_maxSpeedForMaxAngularHelp", _maxSpeedForMaxAngularHelp);
    a.Field("_tcs", _tcs);
  }
};

struct MainCarSettings {
  SteerSettings _steer;
  const SteerSettings& Steer() const { return _steer; }
  void Visit(engine::Archive& a) { a.Field("_steer", _steer); }
};

}  // namespace game
