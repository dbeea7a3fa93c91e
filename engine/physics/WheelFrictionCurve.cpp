/*
 * Evaluates the piecewise friction curve and inverts its rising part, so a grip force can be
 * reported as a slip.
 */
#include "engine/physics/WheelFrictionCurve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::abs(slip);
  float value;
  // Avoids dividing by zero; the peak then applies at every slip.
  if (extremumSlip <= 0.0f) {
    value = extremumValue;
  } else if (s <= extremumSlip) {
    const float t = s / extremumSlip;
    value = extremumValue * t * (2.0f - t);  // slope 2 * value / slip at 0, flat at the peak
  } else if (s < asymptoteSlip) {
    const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    // Smoothstep, flat at both ends: with the default fields, slip 0.6 gives u = 0.5 and value
    // 0.75.
    value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
  } else {
    value = asymptoteValue;
  }
  return std::max(value * stiffness, 0.0f);
}

float WheelFrictionCurve::SlipFor(float forcePerLoad) const {
  const float peak = PeakValue();
  if (peak <= 0.0f || extremumSlip <= 0.0f) return 0.0f;
  const float f = std::clamp(std::abs(forcePerLoad) / peak, 0.0f, 1.0f);
  // With the defaults, 0.75 gives 0.4 * (1 - 0.5) = 0.2.
  return extremumSlip * (1.0f - std::sqrt(1.0f - f));  // inverse of t * (2 - t)
}

}  // namespace engine
