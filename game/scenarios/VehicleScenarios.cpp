// Driving scenarios on the proving ground (`--scenario accel|brake|skidpad|drift`).
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/physics/Rigidbody.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/scenarios/CarScenarioRun.hpp"

namespace game {
namespace {

// Full throttle from rest: 0-100 km/h, top speed, gear changes.
int RunAccel(ScenarioContext& context) {
  CarScenarioRun run(context, "accel", 60);
  if (!run.Start()) return 1;
  CarController& car = run.Car();
  int changes = 0, topGear = 0;
  // The handler counts into locals of this function by reference, so it is only valid while the
  // function runs.
  auto gears = car.OnChangeGearAction.Subscribe([&](int gear) {
    ++changes;
    topGear = std::max(topGear, gear);
    run.Print(fmt::format("\"event\":\"gear\",\"gear\":{},\"kph\":{:.2f}", gear, car.SpeedInKph()));
  });
  run.Driver().acceleration = 1;
  double zeroTo100 = -1, topSpeed = 0, topSpeedAt = 0;
  while (!run.TimeUp() && run.Frame()) {
    run.MaybeTelemetry();
    const double kph = car.SpeedInKph();
    if (zeroTo100 < 0 && kph >= 100) zeroTo100 = run.Time();
    // The 0.2 km/h margin stops small fluctuations from restarting the 8 second wait. From a
    // recorded 180.0, a reading of 180.1 leaves both the top speed and its time unchanged.
    if (kph > topSpeed + 0.2) {
      topSpeed = kph;
      topSpeedAt = run.Time();
    }
    if (run.Time() - topSpeedAt > 8) break;  // no longer gaining: top speed reached
  }
  run.Summary(fmt::format("\"zero_to_100_s\":{},\"top_speed_kph\":{:.1f},\"gear_changes\":{},\"top_gear\":{}",
                          JsonNumberOrNull(zeroTo100), topSpeed, changes, topGear));
  // Finishing counts as success even if 100 km/h was never reached; zeroTo100 is then still -1
  // when the summary is written.
  return 0;
}

// 100 km/h to rest with ABS on, then off: stopping distance and time.
int RunBrake(ScenarioContext& context) {
  CarScenarioRun run(context, "brake", 60);
  if (!run.Start()) return 1;
  CarController& car = run.Car();
  std::string results;
  // Both passes share one run and its time limit, so running out of time in either one fails the
  // scenario without a summary.
  for (const bool abs : {true, false}) {
    car.EnableAbs(abs);
    run.Driver().Release();
    run.Driver().acceleration = 1;
    while (car.SpeedInKph() < 100) {
      if (run.TimeUp() || !run.Frame()) return 1;
      run.MaybeTelemetry();
    }
    run.Driver().Release();
    run.Driver().brakeReverse = 1;
    // Position and time are taken before the first braked frame, so the figures cover the whole
    // stop from the moment the pedal goes down.
    const glm::vec3 start = car.GetTransform().Position();
    const double startTime = run.Time();
    while (car.SpeedInMps() > 0.1f) {
      if (run.TimeUp() || !run.Frame()) return 1;
      run.MaybeTelemetry();
    }
    const glm::vec3 stop = car.GetTransform().Position();
    const float distance = glm::length(glm::vec2(stop.x - start.x, stop.z - start.z));
    // The separator is empty for the first pass and a comma for the second, which joins the two
    // results as "abs_on":{...},"abs_off":{...}.
    results += fmt::format("{}\"{}\":{{\"distance_m\":{:.2f},\"time_s\":{:.2f}}}", results.empty() ? "" : ",",
                           abs ? "abs_on" : "abs_off", distance, run.Time() - startTime);
    // Release the brake (the automatic would select reverse) and let the car stand.
    run.Driver().Release();
    // Stepping up to 30 frames with the pedals released separates the first stop from the next
    // run-up.
    for (int i = 0; i < 30 && run.Frame(); ++i) {
    }
  }
  run.Summary(results);
  return 0;
}

// A steady circle at 50 km/h with a fixed steering input: lateral acceleration.
int RunSkidpad(ScenarioContext& context) {
  CarScenarioRun run(context, "skidpad", 25);
  if (!run.Start()) return 1;
  CarController& car = run.Car();
  constexpr float kTargetKph = 50;
  double sumLateral = 0, sumRadius = 0;
  int samples = 0;
  while (!run.TimeUp() && run.Frame()) {
    run.MaybeTelemetry();
    const float error = kTargetKph - car.SpeedInKph();
    run.Driver().acceleration = std::clamp(error * 0.05f, 0.0f, 1.0f);
    // The car pulls away straight for 3 seconds before the fixed steering starts; sampling waits
    // until 12 seconds so that the turn-in stays out of the averages.
    run.Driver().horizontal = run.Time() > 3 ? 0.5f : 0.0f;
    const float yawRate = std::abs(car.RB()->AngularVelocity().y);
    if (run.Time() > 12 && yawRate > 1e-3f) {
      // Speed times yaw rate is the lateral acceleration in m/s², and speed over yaw rate is the
      // radius in metres. At 13.9 m/s and 0.4 rad/s these are 5.56 m/s² and 34.75 m.
      sumLateral += car.SpeedInMps() * yawRate;
      sumRadius += car.SpeedInMps() / yawRate;
      ++samples;
    }
  }
  const double lateral = samples ? sumLateral / samples : -1;
  run.Summary(fmt::format("\"lateral_g\":{},\"radius_m\":{},\"kph\":{:.1f}", JsonNumberOrNull(lateral / 9.81, 3),
                          JsonNumberOrNull(samples ? sumRadius / samples : -1, 1), car.SpeedInKph()));
  return 0;
}

// ESP off, a handbrake entry at 70 km/h, then throttle and opposite lock: time spent drifting.
int RunDrift(ScenarioContext& context) {
  CarScenarioRun run(context, "drift", 14);
  if (!run.Start()) return 1;
  CarController& car = run.Car();
  car.EnableEsp(false);
  ScriptedDriver& driver = run.Driver();
  driver.acceleration = 1;
  while (car.SpeedInKph() < 70) {
    if (run.TimeUp() || !run.Frame()) return 1;
    run.MaybeTelemetry();
  }
  // The handbrake phase is timed from reaching 70 km/h, not from the start of the run, so a slower
  // car gets the same 0.6 second entry but less time to drift before the run ends.
  const double entry = run.Time();
  double drifting = 0, longest = 0, streak = 0, last = run.Time();
  while (!run.TimeUp() && run.Frame()) {
    run.MaybeTelemetry();
    const double since = run.Time() - entry;
    driver.handBrake = since < 0.6;
    driver.acceleration = since < 0.6 ? 0.0f : 0.8f;
    driver.horizontal = since < 0.6 ? 1.0f : -0.3f;
    // Time is added per frame from the run's clock. Slides of 1.2 and 0.8 seconds with a gap
    // between them give 2.0 in total and 1.2 as the longest.
    const double dt = run.Time() - last;
    last = run.Time();
    if (car.IsDriftNow()) {
      drifting += dt;
      streak += dt;
      longest = std::max(longest, streak);
    } else {
      streak = 0;
    }
  }
  run.Summary(fmt::format("\"drift_s\":{:.2f},\"longest_drift_s\":{:.2f}", drifting, longest));
  return 0;
}

}  // namespace

// The name given here selects the function, whose return value is 0 once the summary is written
// and 1 when the run could not start or ended before a required speed or stop.
STREETLINE_SCENARIO("accel", RunAccel);
STREETLINE_SCENARIO("brake", RunBrake);
STREETLINE_SCENARIO("skidpad", RunSkidpad);
STREETLINE_SCENARIO("drift", RunDrift);

}  // namespace game
