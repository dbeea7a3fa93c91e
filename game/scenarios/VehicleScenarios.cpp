// Driving scenarios on the proving ground (`--scenario accel|brake|skidpad|drift`).
#include <fmt/format.h>

#include "game/scenarios/CarScenarioRun.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/scenarios/VehicleMeasurements.hpp"

namespace game {
namespace {

int RunAccel(ScenarioContext& context) {
  CarScenarioRun run(context, "accel", 60);
  if (!run.Start()) return 1;
  const AccelFigures f = MeasureAccel(run);
  run.Summary(fmt::format("\"zero_to_100_s\":{},\"top_speed_kph\":{:.1f},\"gear_changes\":{},\"top_gear\":{}",
                          JsonNumberOrNull(f.zeroTo100), f.topSpeedKph, f.gearChanges, f.topGear));
  return 0;
}

// 100 km/h to rest with ABS on, then off: stopping distance and time.
int RunBrake(ScenarioContext& context) {
  CarScenarioRun run(context, "brake", 60);
  std::string results;
  for (const bool abs : {true, false}) {
    if (!run.Start()) return 1;
    const BrakeFigures f = MeasureBrake(run, abs);
    if (f.distance < 0) return 1;
    results += fmt::format("{}\"{}\":{{\"distance_m\":{:.2f},\"time_s\":{:.2f}}}", results.empty() ? "" : ",",
                           abs ? "abs_on" : "abs_off", f.distance, f.time);
  }
  run.Summary(results);
  return 0;
}

int RunSkidpad(ScenarioContext& context) {
  CarScenarioRun run(context, "skidpad", 25);
  if (!run.Start()) return 1;
  const SkidpadFigures f = MeasureSkidpad(run, context.options.seconds > 0 ? context.options.seconds : 25);
  run.Summary(fmt::format("\"lateral_g\":{},\"radius_m\":{},\"kph\":{:.1f}", JsonNumberOrNull(f.lateralG, 3),
                          JsonNumberOrNull(f.radius, 1), f.kph));
  return 0;
}

int RunDrift(ScenarioContext& context) {
  CarScenarioRun run(context, "drift", 14);
  if (!run.Start()) return 1;
  const DriftFigures f = MeasureDrift(run, context.options.seconds > 0 ? context.options.seconds : 14);
  run.Summary(fmt::format("\"drift_s\":{:.2f},\"longest_drift_s\":{:.2f}", f.drifting, f.longest));
  return 0;
}

}  // namespace

STREETLINE_SCENARIO("accel", RunAccel);
STREETLINE_SCENARIO("brake", RunBrake);
STREETLINE_SCENARIO("skidpad", RunSkidpad);
STREETLINE_SCENARIO("drift", RunDrift);

}  // namespace game
