#pragma once
// Steering and assist tuning, one record per car template.
#include "engine/core/Archive.hpp"
#include "game/vehicle/AnimationCurve.hpp"

namespace game {

struct SteerConfig {
  float MaxSteerAngle = 25;  // degrees
  bool EnableSteerLimit = true;
  AnimationCurve SteerLimitCurve;               // multiplier over speed (m/s)
  AnimationCurve SteerChangeSpeedToVelocity;    // degrees/s over the angle gap
  AnimationCurve SteerChangeSpeedFromVelocity;  // degrees/s over the angle gap
  float MaxVelocityAngleForHelp = 120;
  float MinSpeedForHelp = 1.5f;
  float HelpDriftIntensity = 0.8f;
  AnimationCurve HandBrakeAngularHelpCurve;
  AnimationCurve DriftResistanceCurve;
  float MaxSpeedForMaxAngularHelp = 20;
  float ABS = 0;
  float TCS = 0;
  AnimationCurve angularFromAngle;
  AnimationCurve angularFromAngular;
  float angularFromAngleMultiplier = 0;
  float angularFromAngularMultiplier = 0;
  float totalMultiplier = 0;
  float maxAngular = 1.3f;  // rad/s
  bool enableAngularLimit = false;
  // Per second: with ESP on and the wheel let go, how fast the yaw rate is
  // taken out, so a lane change ends straight instead of fishtailing.
  float espStraightYawDamping = 0;

  void Visit(engine::Archive& a) {
    a.Field("MaxSteerAngle", MaxSteerAngle);
    a.Field("EnableSteerLimit", EnableSteerLimit);
    a.Field("SteerLimitCurve", SteerLimitCurve);
    a.Field("SteerChangeSpeedToVelocity", SteerChangeSpeedToVelocity);
    a.Field("SteerChangeSpeedFromVelocity", SteerChangeSpeedFromVelocity);
    a.Field("MaxVelocityAngleForHelp", MaxVelocityAngleForHelp);
    a.Field("MinSpeedForHelp", MinSpeedForHelp);
    a.Field("HelpDriftIntensity", HelpDriftIntensity);
    a.Field("HandBrakeAngularHelpCurve", HandBrakeAngularHelpCurve);
    a.Field("DriftResistanceCurve", DriftResistanceCurve);
    a.Field("MaxSpeedForMaxAngularHelp", MaxSpeedForMaxAngularHelp);
    a.Field("ABS", ABS);
    a.Field("TCS", TCS);
    a.Field("angularFromAngle", angularFromAngle);
    a.Field("angularFromAngular", angularFromAngular);
    a.Field("angularFromAngleMultiplier", angularFromAngleMultiplier);
    a.Field("angularFromAngularMultiplier", angularFromAngularMultiplier);
    a.Field("totalMultiplier", totalMultiplier);
    a.Field("maxAngular", maxAngular);
    a.Field("enableAngularLimit", enableAngularLimit);
    a.Field("espStraightYawDamping", espStraightYawDamping);
  }
};

}  // namespace game
