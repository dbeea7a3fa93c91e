#pragma once
// The handling measurements of the driving scenarios, each on a run that has
// just started (a settled car at rest on its ground). A figure that could not
// be taken (the car never got there) is negative.
#include "game/scenarios/CarScenarioRun.hpp"

namespace game {

// Full throttle from rest: 0-100 km/h, top speed, gear changes.
struct AccelFigures {
  double zeroTo100 = -1, topSpeedKph = 0;
  int gearChanges = 0, topGear = 0;
};
AccelFigures MeasureAccel(CarScenarioRun& run);

// Up to 100 km/h, then the full brake pedal (and `steer`) to rest.
struct BrakeFigures {
  double distance = -1, time = -1;
  double headingChange = 0;  // degrees the car turned while braking with `steer`
};
BrakeFigures MeasureBrake(CarScenarioRun& run, bool abs, float steer = 0);

// A steady circle at 50 km/h with a fixed steering input.
struct SkidpadFigures {
  double lateralG = -1, radius = -1, kph = 0;
};
SkidpadFigures MeasureSkidpad(CarScenarioRun& run, double seconds);

// ESP off: a handbrake entry at 70 km/h, then throttle and opposite lock.
struct DriftFigures {
  double drifting = 0, longest = 0;
};
// With --stage-shots it pictures a slide well under way ("drifting").
DriftFigures MeasureDrift(CarScenarioRun& run, double seconds);

// On a graded ground: the handbrake on, how far the car moves in `seconds` once it has settled.
double MeasureSlopeHold(CarScenarioRun& run, double seconds);

// A lane change at `kph`: steer one way, the other, let go; how long until
// the yaw rate and the slide have settled, and how often the yaw rate swung.
struct LaneChangeFigures {
  double settleTime = -1, peakSlide = 0, peakSteerAfterRelease = 0;
  int overshoots = 0;
};
LaneChangeFigures MeasureLaneChange(CarScenarioRun& run, float kph);

// ESP on, up to `kph` straight, then full throttle on a steady turn: the
// largest slide angle (a spin passes 90) over `seconds`.
double MeasureEspTurn(CarScenarioRun& run, float kph, double seconds);

}  // namespace game
