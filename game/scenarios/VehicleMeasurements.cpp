/*
 * Takes handling figures by driving a car through fixed manoeuvres: the code sets the run's
 * scripted driver, steps frames and samples the car's speed, position, yaw rate or slide angle
 * after each one. Most manoeuvres use a full-throttle run-up followed by a timed loop whose
 * callback both samples the car and sets the inputs for the next frame. Inputs stay as they were
 * left between these phases, so each phase has to set or release the pedals it depends on. When a
 * run-up fails, the figures keep their initial values or the function returns -1.
 */
#include "game/scenarios/VehicleMeasurements.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {
namespace {

// Radians per second, with the sign giving the direction of turn; a car without a rigid body reads
// as not turning.
float YawRate(const CarController& car) { return car.RB() ? car.RB()->AngularVelocity().y : 0.0f; }

// Degrees from +Z towards +X, so +Z gives 0, +X gives 90 and -X gives -90. It jumps between 180
// and -180 at -Z, so differences must go through AngleBetween.
float Heading(const CarController& car) {
  const glm::vec3 f = car.GetTransform().Forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

float AngleBetween(float from, float to) {
  // Shortest signed turn, in -180 to 180. From 170 to -170: -340 + 540 = 200, the remainder by 360
  // is 200, less 180 gives 20 and not -340. The 540 keeps the dividend positive for any two
  // headings from Heading, as fmod would otherwise return a negative remainder.
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return d;
}

// Throttle that holds `kph` once there.
float Cruise(const CarController& car, float kph) { return std::clamp((kph - car.SpeedInKph()) * 0.2f, 0.0f, 1.0f); }

// Full throttle straight on until `kph`; false when the run ends first.
bool SpeedUpTo(CarScenarioRun& run, float kph, double maxSeconds = 60) {
  const double until = run.Time() + maxSeconds;
  run.Driver().Release();
  run.Driver().acceleration = 1;
  // A car already at the speed passes at once. The throttle is still fully open on return, so the
  // caller decides what happens to it.
  while (run.Car().SpeedInKph() < kph) {
    if (run.Time() > until || !run.Frame()) return false;
    run.MaybeTelemetry();
  }
  return true;
}

// Frames until `seconds` more of game time have passed; false when the run ends first.
template <class PerFrame>
bool RunFor(CarScenarioRun& run, double seconds, PerFrame perFrame) {
  const double until = run.Time() + seconds;
  while (run.Time() < until) {
    if (!run.Frame()) return false;
    run.MaybeTelemetry();
    // Runs after the frame has been stepped, so it samples fresh state and its inputs take effect
    // from the next frame.
    perFrame();
  }
  return true;
}

}  // namespace

AccelFigures MeasureAccel(CarScenarioRun& run) {
  AccelFigures f;
  CarController& car = run.Car();
  // The handler writes to this function's locals by reference, so it must not be called after the
  // function returns.
  auto gears = car.OnChangeGearAction.Subscribe([&](int gear) {
    ++f.gearChanges;
    f.topGear = std::max(f.topGear, gear);
    run.Print(fmt::format("\"event\":\"gear\",\"gear\":{},\"kph\":{:.2f}", gear, car.SpeedInKph()));
  });
  run.Driver().Release();
  run.Driver().acceleration = 1;
  double topSpeedAt = 0;
  while (!run.TimeUp() && run.Frame()) {
    run.MaybeTelemetry();
    const double kph = car.SpeedInKph();
    if (f.zeroTo100 < 0 && kph >= 100) f.zeroTo100 = run.Time();
    // Only a gain of more than 0.2 km/h restarts the clock for the 8 second test below. With 200.0
    // recorded, 200.15 changes nothing, so tiny fluctuations cannot keep the run going.
    if (kph > f.topSpeedKph + 0.2) {
      f.topSpeedKph = kph;
      topSpeedAt = run.Time();
    }
    if (run.Time() - topSpeedAt > 8) break;  // no longer gaining: top speed reached
  }
  return f;
}

BrakeFigures MeasureBrake(CarScenarioRun& run, bool abs, float steer) {
  BrakeFigures f;
  CarController& car = run.Car();
  car.EnableAbs(abs);
  if (!SpeedUpTo(run, 100)) return f;
  run.FocusPlot();
  run.Driver().Release();
  run.Driver().brakeReverse = 1;
  run.Driver().horizontal = steer;
  const glm::vec3 start = car.GetTransform().Position();
  const float startHeading = Heading(car);
  const double startTime = run.Time();
  // Stopped below 0.5 m/s (1.5 cm short of rest): slower, the automatic would soon drive it backward.
  while (car.SpeedInMps() > 0.5f) {
    // Giving up after 20 seconds leaves distance and time at -1.
    if (run.Time() - startTime > 20 || !run.Frame()) return f;
    run.MaybeTelemetry();
  }
  const glm::vec3 stop = car.GetTransform().Position();
  f.distance = glm::length(glm::vec2(stop.x - start.x, stop.z - start.z));
  f.time = run.Time() - startTime;
  f.headingChange = std::abs(AngleBetween(startHeading, Heading(car)));
  run.Driver().Release();  // the automatic would select reverse on a held brake
  return f;
}

SkidpadFigures MeasureSkidpad(CarScenarioRun& run, double seconds) {
  SkidpadFigures f;
  CarController& car = run.Car();
  constexpr float kTargetKph = 50;
  double sumLateral = 0, sumRadius = 0;
  int samples = 0;
  const double start = run.Time();
  RunFor(run, seconds, [&] {
    const double t = run.Time() - start;
    run.Driver().acceleration = std::clamp((kTargetKph - car.SpeedInKph()) * 0.05f, 0.0f, 1.0f);
    run.Driver().horizontal = t > 3 ? 0.5f : 0.0f;
    const float yawRate = std::abs(YawRate(car));
    // The first 12 seconds cover the run-up, the turn-in at 3 seconds and settling. The yaw
    // threshold also keeps the radius division away from zero.
    if (t > 12 && yawRate > 1e-3f) {
      // On a steady circle, lateral acceleration is speed times yaw rate and radius is speed over
      // yaw rate. At 13.9 m/s and 0.5 rad/s that is 6.95 m/s², about 0.71 g, on a 27.8 m radius.
      sumLateral += car.SpeedInMps() * yawRate;
      sumRadius += car.SpeedInMps() / yawRate;
      ++samples;
    }
  });
  if (samples) {
    f.lateralG = sumLateral / samples / 9.81;
    f.radius = sumRadius / samples;
  }
  f.kph = car.SpeedInKph();
  return f;
}

DriftFigures MeasureDrift(CarScenarioRun& run, double seconds) {
  DriftFigures f;
  CarController& car = run.Car();
  car.EnableEsp(false);
  if (!SpeedUpTo(run, 70)) return f;
  ScriptedDriver& driver = run.Driver();
  const double entry = run.Time();
  double streak = 0, last = run.Time();
  bool pictured = false;
  RunFor(run, seconds, [&] {
    const double since = run.Time() - entry;
    driver.handBrake = since < 0.6;
    driver.acceleration = since < 0.6 ? 0.0f : 0.8f;
    driver.horizontal = since < 0.6 ? 1.0f : -0.3f;
    // The whole frame counts as drifting if the car is drifting at its end; one frame without
    // drift resets the streak but not the total.
    const double dt = run.Time() - last;
    last = run.Time();
    if (car.IsDriftNow()) {
      f.drifting += dt;
      streak += dt;
      f.longest = std::max(f.longest, streak);
      // Well into a slide with the tyres hot and still marking the road: its smoke and the
      // marks it has left, from behind on the outside of the turn.
      const bool marking =
          std::any_of(car.Wheels.begin(), car.Wheels.end(), [](const auto& w) { return w && w->HasSideSlip(); });
      if (!pictured && streak >= 1.5 && marking) {
        pictured = true;
        run.StageShot("drifting", {-6.0f, 3.0f, -4.0f});
      }
    } else {
      streak = 0;
    }
  });
  car.EnableEsp(true);
  return f;
}

double MeasureSlopeHold(CarScenarioRun& run, double seconds) {
  CarController& car = run.Car();
  run.Driver().Release();
  run.Driver().handBrake = true;
  // The car rolls back while it settles on the slope: first let the handbrake stop it.
  if (!RunFor(run, 5, [] {})) return -1;
  const glm::vec3 held = car.GetTransform().Position();
  if (!RunFor(run, seconds, [] {})) return -1;
  // Net displacement from the settled position, height included, not the length of the path
  // travelled.
  return glm::length(car.GetTransform().Position() - held);
}

LaneChangeFigures MeasureLaneChange(CarScenarioRun& run, float kph) {
  LaneChangeFigures f;
  CarController& car = run.Car();
  if (!SpeedUpTo(run, kph, 120)) return f;  // the slowest cars take over a minute to 150
  run.FocusPlot();
  // Steer one way, then the other, as long each: one lane over and straight again.
  constexpr double kHalf = 0.5;
  constexpr float kInput = 0.5f;
  constexpr float kSettledYaw = 0.05f, kSettledSlide = 1.0f;
  ScriptedDriver& driver = run.Driver();
  const double start = run.Time();
  double released = -1, lastUnsettled = 0;
  float lastSwingSign = 0;
  RunFor(run, 2 * kHalf + 4, [&] {
    const double t = run.Time() - start;
    driver.acceleration = Cruise(car, kph);
    driver.horizontal = t < kHalf ? kInput : t < 2 * kHalf ? -kInput : 0.0f;
    const float yaw = YawRate(car);
    f.peakSlide = std::max(f.peakSlide, static_cast<double>(std::abs(car.VelocityAngle())));
    if (t < 2 * kHalf) return;
    // Set on the first frame after both steering halves, at about 1 second; settling time counts
    // from here.
    if (released < 0) released = run.Time();
    f.peakSteerAfterRelease = std::max(f.peakSteerAfterRelease, static_cast<double>(std::abs(car.CurrentSteerAngle())));
    if (std::abs(yaw) > kSettledYaw || std::abs(car.VelocityAngle()) > kSettledSlide) lastUnsettled = run.Time();
    if (std::abs(yaw) > kSettledYaw) {
      const float sign = yaw > 0 ? 1.0f : -1.0f;
      // Counts sign changes between swings beyond the threshold; smaller yaw is ignored without
      // clearing the last sign. Yaw rates of 0.2, 0.03, -0.1 and 0.06 give two overshoots.
      if (lastSwingSign != 0 && sign != lastSwingSign) ++f.overshoots;
      lastSwingSign = sign;
    }
  });
  // The last unsettled moment marks the end of settling, so a brief calm between swings does not
  // count. Released at 20.0 and last unsettled at 21.3 gives 1.3 seconds; a car that was never
  // unsettled gives 0.
  if (released >= 0) f.settleTime = std::max(0.0, lastUnsettled - released);
  return f;
}

double MeasureEspTurn(CarScenarioRun& run, float kph, double seconds) {
  CarController& car = run.Car();
  car.EnableEsp(true);
  if (!SpeedUpTo(run, kph)) return -1;
  run.FocusPlot();
  double peak = 0;
  run.Driver().horizontal = 0.6f;
  run.Driver().acceleration = 1;
  // If the run ends early, the peak seen so far is still returned.
  RunFor(run, seconds, [&] { peak = std::max(peak, static_cast<double>(std::abs(car.VelocityAngle()))); });
  return peak;
}

}  // namespace game
