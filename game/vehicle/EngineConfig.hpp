/*
 * Carries the engine's numbers as plain members with usable defaults, which Visit hands to an
 * archive under fixed names. The two limit methods work from the stored speed limit each time they
 * are called, so nothing has to be refreshed after a member changes. Values are taken as given,
 * with no clamping and no check of one against another.
 */
#pragma once
// The engine's tuning, one record per car template.
#include <limits>

#include "engine/core/Archive.hpp"
#include "game/vehicle/AnimationCurve.hpp"

namespace game {

struct EngineConfig {
  // The infinite default means no limit, because no finite speed compares above it.
  float _speedLimit = std::numeric_limits<float>::infinity();  // km/h; throttle is cut above it
  float _nitroLimitCoeff = 1.5f;
  float MaxMotorTorque = 150;
  // Looked up in thousands: 3500 rpm is read at 3.5, so the curve's keys must be laid out on that
  // scale.
  AnimationCurve MotorTorqueFromRpmCurve;  // torque factor over rpm / 1000
  float MaxRPM = 7000;
  float MinRPM = 700;
  float RPMEngineToRPMWheelsFast = 15;
  float RPMEngineToRPMWheelsSlow = 4;
  float CutOffRPM = 6800;
  float TargetCutOffRPM = 6400;
  float CutOffTime = 0.1f;
  bool EnableTurbo = false;
  float TurboIncreaseSpeed = 3;
  float TurboDecreaseSpeed = 10;
  float TurboAdditionalTorque = 0.2f;
  bool EnableBoost = false;
  float BoostAmount = 2;
  float BoostAdditionalPower = 1;
  float ProbabilityBackfire = 0.2f;
  float RPMToNextGear = 6500;
  float RPMToPrevGearDiff = 500;

  float SpeedLimit() const { return _speedLimit; }
  // Scales the limit rather than adding to it: 200 km/h with a coefficient of 1.5 gives 300. An
  // infinite limit stays infinite for any positive coefficient.
  float NitroLimit() const { return _speedLimit * _nitroLimitCoeff; }

  void Visit(engine::Archive& a) {
    a.Field("_speedLimit", _speedLimit);
    a.Field("_nitroLimitCoeff", _nitroLimitCoeff);
    a.Field("MaxMotorTorque", MaxMotorTorque);
    a.Field("MotorTorqueFromRpmCurve", MotorTorqueFromRpmCurve);
    a.Field("MaxRPM", MaxRPM);
    a.Field("MinRPM", MinRPM);
    a.Field("RPMEngineToRPMWheelsFast", RPMEngineToRPMWheelsFast);
    a.Field("RPMEngineToRPMWheelsSlow", RPMEngineToRPMWheelsSlow);
    a.Field("CutOffRPM", CutOffRPM);
    a.Field("TargetCutOffRPM", TargetCutOffRPM);
    a.Field("CutOffTime", CutOffTime);
    a.Field("EnableTurbo", EnableTurbo);
    a.Field("TurboIncreaseSpeed", TurboIncreaseSpeed);
    a.Field("TurboDecreaseSpeed", TurboDecreaseSpeed);
    a.Field("TurboAdditionalTorque", TurboAdditionalTorque);
    a.Field("EnableBoost", EnableBoost);
    a.Field("BoostAmount", BoostAmount);
    a.Field("BoostAdditionalPower", BoostAdditionalPower);
    a.Field("ProbabilityBackfire", ProbabilityBackfire);
    a.Field("RPMToNextGear", RPMToNextGear);
    a.Field("RPMToPrevGearDiff", RPMToPrevGearDiff);
  }
};

}  // namespace game
