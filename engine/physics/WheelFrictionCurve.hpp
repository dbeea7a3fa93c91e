#pragma once
// A tyre friction curve: force per newton of load as a function of slip.
// Rises from 0 to (extremumSlip, extremumValue) with zero slope at the peak,
// falls smoothly to (asymptoteSlip, asymptoteValue) and stays there; every
// value is multiplied by `stiffness`.

#include "engine/core/Archive.hpp"

namespace engine {

struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // Force per newton of load at |slip|, stiffness included (>= 0).
  float Evaluate(float slip) const;
  // The slip (>= 0) on the rising side where the curve gives `forcePerLoad`; the peak slip beyond it.
  float SlipFor(float forcePerLoad) const;
  float PeakValue() const { return extremumValue * stiffness; }

  void Visit(Archive& a) {
    a.Field("extremumSlip", extremumSlip);
    a.Field("extremumValue", extremumValue);
    a.Field("asymptoteSlip", asymptoteSlip);
    a.Field("asymptoteValue", asymptoteValue);
    a.Field("stiffness", stiffness);
  }
};

// The suspension spring: rest at `targetPosition` of the travel (1 = fully
// extended, 0 = fully compressed), `spring` N/m, `damper` N*s/m.
struct JointSpring {
  float spring = 35000.0f;
  float damper = 4500.0f;
  float targetPosition = 0.5f;

  void Visit(Archive& a) {
    a.Field("spring", spring);
    a.Field("damper", damper);
    a.Field("targetPosition", targetPosition);
  }
};

}  // namespace engine
