#include "engine/physics/WheelTyreSolver.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The force that brings the slip speed `u` to zero within a sub-step
// (`stopGain` newtons per m/s of slip), capped by the curve.
float LimitedForce(float u, float stopGain, float curveForce, bool& gripLimited) {
  const float stop = std::abs(u) * stopGain;
  gripLimited = stop <= curveForce;
  return Sign(u) * std::min(stop, curveForce);
}

// Sideways: the force that stops the sideways motion, within the curve and
// within what grip the forward force leaves.
void SlideSideways(const TyreState& s, float budget, TyreResult& out) {
  const float angle = std::atan2(s.sidewaysSpeed, std::max(std::abs(s.forwardSpeed), kMinSlipSpeed));
  const float curve = std::min(s.sideways->Evaluate(angle) * s.load, budget);
  bool sideGrip = true;
  out.sidewaysForce = -LimitedForce(s.sidewaysSpeed, s.loadMass / s.dt, curve, sideGrip);
  out.sidewaysSlip = sideGrip ? -Sign(out.sidewaysForce) * s.sideways->SlipFor(out.sidewaysForce / s.load) : angle;
  if (out.sidewaysForce == 0.0f) out.sidewaysSlip = 0.0f;
}

// A stuck contact is tied to where it stuck by a stiff, critically damped
// spring on the mass the wheel carries: a steady pull (a slope) is met with a
// constant few millimetres of give instead of creep, and the body's roll and
// pitch, which also move the contact, do not make it ring.
constexpr float kStickFrequency = 25.0f;  // rad/s
float HoldForce(float speed, float slid, float mass) {
  return -mass * (kStickFrequency * kStickFrequency * slid + 2.0f * kStickFrequency * speed);
}

// Below kStaticSlipSpeed the tyre grips with all it has (up to `maxForce`)
// instead of the slip curve's little near zero; the slide so far is kept
// while the grip holds and forgotten once it gives.
float Stick(float speed, float stuck, float dt, float mass, float maxForce, float& stuckOut) {
  const float slid = stuck + speed * dt;
  const float force = HoldForce(speed, slid, mass);
  if (std::abs(force) <= maxForce) {
    stuckOut = slid;
    return force;
  }
  stuckOut = 0.0f;
  return speed > 0.0f ? -maxForce : maxForce;
}

// A braked wheel barely moving: the brake holds the wheel, static friction the car.
bool HoldForward(const TyreState& s, float angularVelocity, float maxForce, TyreResult& out) {
  if (s.brakeTorque <= 0.0f || std::abs(s.forwardSpeed) >= kStaticSlipSpeed ||
      std::abs(angularVelocity * s.radius - s.forwardSpeed) >= kStaticSlipSpeed)
    return false;
  const float force = Stick(s.forwardSpeed, s.stuckForward, s.dt, s.loadMass, maxForce, out.stuckForward);
  if (std::abs(force * s.radius - s.motorTorque) > s.brakeTorque) {
    out.stuckForward = 0.0f;  // the brake gives first: the wheel turns
    return false;
  }
  out.angularVelocity = 0.0f;
  out.forwardForce = force;
  out.forwardSlip = Sign(force) * s.forward->SlipFor(force / s.load);
  return true;
}

// Any wheel nearly at rest on the ground grips sideways the same way, within what the forward force leaves.
bool HoldSideways(const TyreState& s, float budget, TyreResult& out) {
  if (std::abs(s.forwardSpeed) >= kStaticSlipSpeed || std::abs(s.sidewaysSpeed) >= kStaticSlipSpeed) return false;
  out.sidewaysForce = Stick(s.sidewaysSpeed, s.stuckSideways, s.dt, s.loadMass, budget, out.stuckSideways);
  out.sidewaysSlip =
      out.sidewaysForce == 0.0f ? 0.0f : -Sign(out.sidewaysForce) * s.sideways->SlipFor(out.sidewaysForce / s.load);
  return true;
}

// `peak` is the grip of the friction circle (N); the forward force has the first claim on it.
void SolveSideways(const TyreState& s, float peak, TyreResult& out) {
  const float budget = std::sqrt(std::max(peak * peak - out.forwardForce * out.forwardForce, 0.0f));
  if (!HoldSideways(s, budget, out)) SlideSideways(s, budget, out);
}

}  // namespace

TyreResult SolveTyre(const TyreState& s, float angularVelocity) {
  TyreResult out;
  const bool onGround = s.load > 0.0f && s.loadMass > 0.0f && s.forward && s.sideways;
  const float peak = onGround ? std::max(s.forward->PeakValue(), s.sideways->PeakValue()) * s.load : 0.0f;
  if (onGround && HoldForward(s, angularVelocity, peak, out)) {
    SolveSideways(s, peak, out);
    return out;
  }
  const int steps = std::max(s.subSteps, 1);
  const float h = s.dt / static_cast<float>(steps);
  const float inertia = std::max(s.inertia, 1e-4f);
  // What does not change between sub-steps, worked out once: this loop runs
  // for every wheel of every car a dozen times per step.
  const float motorStep = h * s.motorTorque / inertia;
  const float dampingDivisor = 1.0f / (1.0f + h * s.dampingRate / inertia);
  const float brakeStep = h * std::max(s.brakeTorque, 0.0f) / inertia;
  const float spinPerForce = h * s.radius / inertia;
  const float speedPerForce = onGround ? h / s.loadMass : 0.0f;
  // Newtons that stop a slip speed within the sub-step: the car alone (locked), or the car and the wheel's spin.
  const float lockedStopGain = onGround ? s.loadMass / h : 0.0f;
  const float rollingStopGain = onGround ? 1.0f / (h * (1.0f / s.loadMass + s.radius * s.radius / inertia)) : 0.0f;
  float w = angularVelocity;
  float v = s.forwardSpeed;  // the car's speed at the contact, as this wheel sees it change
  float forceSum = 0.0f;
  float lastForce = 0.0f;
  float lastSlipSpeed = 0.0f;
  bool gripLimited = true;

  for (int i = 0; i < steps; ++i) {
    // Motor, then bearing damping (implicit: never reverses the spin).
    float wa = (w + motorStep) * dampingDivisor;
    float force = 0.0f;
    bool locked = brakeStep > 0.0f && std::abs(wa) <= brakeStep;
    if (onGround) {
      const float denom = std::max(std::abs(v), kMinSlipSpeed);
      if (locked) {
        const float u = -v;
        force = LimitedForce(u, lockedStopGain, s.forward->Evaluate(u / denom) * s.load, gripLimited);
        lastSlipSpeed = u;
        // A brake too weak to hold against the road lets the wheel turn.
        if (std::abs(force) * s.radius > s.brakeTorque) locked = false;
      }
      if (!locked) {
        if (brakeStep > 0.0f) wa -= Sign(wa) * std::min(brakeStep, std::abs(wa));
        const float u = wa * s.radius - v;
        force = LimitedForce(u, rollingStopGain, s.forward->Evaluate(u / denom) * s.load, gripLimited);
        lastSlipSpeed = u;
        w = wa - force * spinPerForce;
      } else {
        w = 0.0f;
      }
      v += force * speedPerForce;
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

  SolveSideways(s, peak, out);
  return out;
}

}  // namespace engine
