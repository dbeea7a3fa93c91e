#pragma once
// One wheel's spin and tyre forces over a fixed step; the equations are in
// WheelCollider.hpp. Pure arithmetic: no world, no bodies.

#include "engine/physics/WheelFrictionCurve.hpp"

namespace engine {

struct TyreState {
  float dt = 0.02f;
  int subSteps = 1;
  float radius = 0.5f;
  float inertia = 2.5f;        // kg*m^2
  float dampingRate = 0.25f;   // N*m per rad/s
  float motorTorque = 0.0f;    // N*m, positive drives forward
  float brakeTorque = 0.0f;    // N*m, >= 0
  float load = 0.0f;           // N, suspension force
  float loadMass = 0.0f;       // kg, load / g: the car's mass this wheel carries
  float forwardSpeed = 0.0f;   // m/s of the car at the contact, along the tyre
  float sidewaysSpeed = 0.0f;  // m/s across it
  const WheelFrictionCurve* forward = nullptr;
  const WheelFrictionCurve* sideways = nullptr;
  // How far the contact has slid (m) since the tyre last stuck; 0 when it was sliding.
  float stuckForward = 0.0f;
  float stuckSideways = 0.0f;
};

struct TyreResult {
  float angularVelocity = 0.0f;  // rad/s after the step
  float forwardForce = 0.0f;     // N on the car along the tyre (mean over the step)
  float sidewaysForce = 0.0f;    // N across it
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
  float stuckForward = 0.0f;  // to pass back in next step
  float stuckSideways = 0.0f;
};

// Speeds below this count as this much in slip ratios and angles, so a car at
// rest has finite slips.
inline constexpr float kMinSlipSpeed = 1.0f;
// Below this slip speed (m/s) a tyre sticks: static friction holds up to the
// curve's peak times the load, whatever the slip curve says near zero.
inline constexpr float kStaticSlipSpeed = 0.3f;

TyreResult SolveTyre(const TyreState& s, float angularVelocity);

}  // namespace engine
