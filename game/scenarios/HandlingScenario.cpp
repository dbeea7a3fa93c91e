// `--scenario handling --car ID`: every handling figure of one car, each
// measured on a fresh proving ground, in one summary line.
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "game/foundation/Layers.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/scenarios/CarScenarioRun.hpp"
#include "game/scenarios/VehicleMeasurements.hpp"

namespace game {
namespace {

constexpr float kSlopeGrade = 0.3f;
constexpr double kSlopeSeconds = 60;
constexpr double kSkidpadSeconds = 16;

// The name becomes the key in the summary's skidpad object, and the layer is what the proving
// ground is built from, so a new surface needs only another row in the table below.
struct NamedSurface {
  const char* name;
  int layer;
};
constexpr NamedSurface kSurfaces[] = {
    {"asphalt", Layers::Asphalt}, {"grass", Layers::Grass}, {"dirt", Layers::Dirt}, {"sand", Layers::Sand}};

// Every figure starts with its own call to run.Start, so speed, heading or surface left by one
// measurement is not the starting point of the next. A failed start ends the run with code 1
// before any summary is printed.
int RunHandling(ScenarioContext& context) {
  CarScenarioRun run(context, "handling", 60);
  std::string fields;
  auto add = [&](const std::string& field) { fields += (fields.empty() ? "" : ",") + field; };

  if (!run.Start()) return 1;
  // Stays at -1 when the car does not reach 100 km/h within 40 seconds or the frames stop early.
  double zeroTo100 = -1;
  run.Driver().acceleration = 1;
  while (run.Time() < 40 && run.Frame()) {
    run.MaybeTelemetry();
    if (run.Car().SpeedInKph() >= 100) {
      zeroTo100 = run.Time();
      break;
    }
  }
  add(fmt::format("\"zero_to_100_s\":{}", JsonNumberOrNull(zeroTo100)));

  // The name serves both as the run's label and as the JSON key. The first two cases differ only
  // in the ABS flag and the first and third only in steering, so their figures can be compared
  // directly.
  for (const auto& [name, abs, steer] : {std::tuple{"brake_abs", true, 0.0f}, std::tuple{"brake_locked", false, 0.0f},
                                         std::tuple{"brake_abs_steering", true, 0.3f}}) {
    if (!run.Start({}, name)) return 1;
    const BrakeFigures f = MeasureBrake(run, abs, steer);
    add(fmt::format("\"{}\":{{\"distance_m\":{},\"time_s\":{},\"heading_change_deg\":{:.1f}}}", name,
                    JsonNumberOrNull(f.distance), JsonNumberOrNull(f.time), f.headingChange));
  }

  // Gathered apart from the other fields because it becomes one nested object: the entries are
  // joined by commas here and wrapped in braces once the loop is done.
  std::string skidpad;
  for (const NamedSurface& surface : kSurfaces) {
    if (!run.Start({surface.layer, 0})) return 1;
    const SkidpadFigures f = MeasureSkidpad(run, kSkidpadSeconds);
    skidpad += fmt::format("{}\"{}\":{}", skidpad.empty() ? "" : ",", surface.name, JsonNumberOrNull(f.lateralG, 3));
  }
  add("\"skidpad_g\":{" + skidpad + "}");

  if (!run.Start({Layers::Asphalt, kSlopeGrade}, "slope_hold")) return 1;
  add(fmt::format("\"slope_hold\":{{\"grade\":{:.2f},\"seconds\":{:.0f},\"moved_m\":{}}}", kSlopeGrade, kSlopeSeconds,
                  JsonNumberOrNull(MeasureSlopeHold(run, kSlopeSeconds), 4)));

  if (!run.Start({}, "lane_change_150")) return 1;
  const LaneChangeFigures lane = MeasureLaneChange(run, 150);
  add(fmt::format("\"lane_change_150\":{{\"settle_s\":{},\"overshoots\":{},\"peak_slide_deg\":{:.1f},"
                  "\"peak_steer_after_release_deg\":{:.1f}}}",
                  JsonNumberOrNull(lane.settleTime), lane.overshoots, lane.peakSlide, lane.peakSteerAfterRelease));

  std::string esp;
  // The format drops the decimals, so 70.0f gives the label esp_turn_70 and the key "70".
  for (const float kph : {70.0f, 100.0f}) {
    if (!run.Start({}, fmt::format("esp_turn_{:.0f}", kph))) return 1;
    esp += fmt::format("{}\"{:.0f}\":{}", esp.empty() ? "" : ",", kph, JsonNumberOrNull(MeasureEspTurn(run, kph, 8), 1));
  }
  add("\"esp_turn_peak_slide_deg\":{" + esp + "}");

  if (!run.Start()) return 1;
  const DriftFigures drift = MeasureDrift(run, 12);
  add(fmt::format("\"esp_off_drift\":{{\"drift_s\":{:.2f},\"longest_drift_s\":{:.2f}}}", drift.drifting,
                  drift.longest));

  run.Summary(fields);
  return 0;
}

}  // namespace

STREETLINE_SCENARIO("handling", RunHandling);

}  // namespace game
