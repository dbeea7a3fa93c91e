#include "engine/physics/WheelTyreSolver.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The force that brings the slip speed `u` to zero within `h`, where
// `invMass` is how fast a newton changes it (1/kg); capped by the curve.
float LimitedForce(float u, float h, float invMass, float curveForce, bool& gripLimited) {
  const float stop = std::abs(u) / (h * invMass);
  gripLimited = stop <= curveForce;
  return Sign(u) * std::min(stop, curveForce);
}

}  // namespace

TyreResult SolveTyre(const TyreState& s, float angularVelocity) {
  TyreResult out;
  const int steps = std::max(s.subSteps, 1);
  const float h = s.dt / static_cast<float>(steps);
  const float inertia = std::max(s.inertia, 1e-4f);
  const bool onGround = s.load > 0.0f && s.loadMass > 0.0f && s.forward && s.sideways;
  float w = angularVelocity;
  float v = s.forwardSpeed;  // the car's speed at the contact, as this wheel sees it change
  float forceSum = 0.0f;
  float lastForce = 0.0f;
  float lastSlipSpeed = 0.0f;
  bool gripLimited = true;

  for (int i = 0; i < steps; ++i) {
    // Motor, then bearing damping (implicit: never reverses the spin).
    float wa = (w + h * s.motorTorque / inertia) / (1.0f + h * s.dampingRate / inertia);
    const float brakeStep = h * std::max(s.brakeTorque, 0.0f) / inertia;
    float force = 0.0f;
    bool locked = brakeStep > 0.0f && std::abs(wa) <= brakeStep;
    if (onGround) {
      const float denom = std::max(std::abs(v), kMinSlipSpeed);
      if (locked) {
        const float u = -v;
        force = LimitedForce(u, h, 1.0f / s.loadMass, s.forward->Evaluate(u / denom) * s.load, gripLimited);
        lastSlipSpeed = u;
        // A brake too weak to hold against the road lets the wheel turn.
        if (std::abs(force) * s.radius > s.brakeTorque) locked = false;
      }
      if (!locked) {
        if (brakeStep > 0.0f) wa -= Sign(wa) * std::min(brakeStep, std::abs(wa));
        const float u = wa * s.radius - v;
        const float invMass = 1.0f / s.loadMass + s.radius * s.radius / inertia;
        force = LimitedForce(u, h, invMass, s.forward->Evaluate(u / denom) * s.load, gripLimited);
        lastSlipSpeed = u;
        w = wa - h * force * s.radius / inertia;
      } else {
        w = 0.0f;
      }
      v += h * force / s.loadMass;
    } else {
      w = locked ? 0.0f : wa - Sign(wa) * std::min(brakeStep, std::abs(wa));
    }
    forceSum += force;
    lastForce = force;
  }
  out.angularVelocity = w;
  if (!onGround) return out;

  out.forwardForce = forceSum / static_cast<float>(steps);
  const float denom = std::max(std::abs(s.forwardSpeed), kMinSlipSpeed);
  // Gripping, the slip is what the curve needs for the force; sliding, it is the measured one.
  out.forwardSlip = gripLimited ? Sign(lastForce) * s.forward->SlipFor(lastForce / s.load) : lastSlipSpeed / denom;

  // Sideways: the force that stops the sideways motion, within the curve and
  // within what grip the forward force leaves.
  const float angle = std::atan2(s.sidewaysSpeed, denom);
  const float peak = std::max(s.forward->PeakValue(), s.sideways->PeakValue()) * s.load;
  const float budget = std::sqrt(std::max(peak * peak - out.forwardForce * out.forwardForce, 0.0f));
  const float curve = std::min(s.sideways->Evaluate(angle) * s.load, budget);
  bool sideGrip = true;
  out.sidewaysForce = -LimitedForce(s.sidewaysSpeed, s.dt, 1.0f / s.loadMass, curve, sideGrip);
  out.sidewaysSlip = sideGrip ? -Sign(out.sidewaysForce) * s.sideways->SlipFor(out.sidewaysForce / s.load) : angle;
  if (out.sidewaysForce == 0.0f) out.sidewaysSlip = 0.0f;
  return out;
}

}  // namespace engine
