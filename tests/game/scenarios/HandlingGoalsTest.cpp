// Every catalog car's handling, measured by `--scenario handling` in the real
// executable, against the goals a player expects of a road or sports car.
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vehicle_test {
namespace {

constexpr int kRoadCars = 7;  // cars 1-7; 8-12 are sports cars

nlohmann::json HandlingSummary(int car) {
  const std::string command = "STREETLINE_HOME=" + std::string(::testing::TempDir()) + "/streetline-handling-" +
                              std::to_string(car) + " ALSOFT_DRIVERS=null " STREETLINE_EXE
                              " --headless --scenario handling --car " + std::to_string(car) +
                              " --log-level error 2>/dev/null";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  const std::string marker = "{\"summary\":\"handling\"";
  const std::size_t at = out.rfind(marker);
  if (at == std::string::npos) return nlohmann::json();
  return nlohmann::json::parse(out.substr(at, out.find('\n', at) - at), nullptr, false);
}

// A figure that was never taken is null: it fails every bound.
double Figure(const nlohmann::json& j) { return j.is_number() ? j.get<double>() : -1e9; }

class HandlingGoalsTest : public ::testing::TestWithParam<int> {};

TEST_P(HandlingGoalsTest, MeetsTheGoals) {
  const int car = GetParam();
  const nlohmann::json s = HandlingSummary(car);
  ASSERT_TRUE(s.is_object()) << "no handling summary for car " << car;

  const double zeroTo100 = Figure(s["zero_to_100_s"]);
  EXPECT_GE(zeroTo100, 3.5);
  EXPECT_LE(zeroTo100, 15.0);

  // ABS stops no longer than locked wheels, in a road car's 35-45 m (sports cars shorter), and still steers.
  const double abs = Figure(s["brake_abs"]["distance_m"]);
  const double locked = Figure(s["brake_locked"]["distance_m"]);
  EXPECT_LE(abs, locked + 0.3) << "locked wheels stop in " << locked << " m";
  EXPECT_GE(abs, car <= kRoadCars ? 35.0 : 28.0);
  EXPECT_LE(abs, car <= kRoadCars ? 45.0 : 40.0);
  EXPECT_GT(Figure(s["brake_abs_steering"]["heading_change_deg"]), 3.0);

  // Each surface grips by its stiffness: grass, dirt and sand less than asphalt, sand least.
  const auto& pad = s["skidpad_g"];
  const double asphalt = Figure(pad["asphalt"]);
  EXPECT_GE(asphalt, 0.7);
  EXPECT_LE(asphalt, 1.4);
  EXPECT_LT(Figure(pad["grass"]), asphalt * 0.92);
  EXPECT_LT(Figure(pad["dirt"]), asphalt * 0.92);
  EXPECT_LT(Figure(pad["sand"]), std::min(Figure(pad["grass"]), Figure(pad["dirt"])));
  EXPECT_GT(Figure(pad["sand"]), 0.2);

  const double moved = Figure(s["slope_hold"]["moved_m"]);
  EXPECT_GE(moved, 0.0);
  EXPECT_LT(moved, 0.01) << "handbraked on a 30 % grade for 60 s";

  // A lane change at 150 km/h settles (yaw rate under 0.05 rad/s and slide
  // under 1 degree for good) within a second, with one swing at most.
  const auto& lane = s["lane_change_150"];
  EXPECT_GE(Figure(lane["settle_s"]), 0.0);
  EXPECT_LE(Figure(lane["settle_s"]), 1.0);
  EXPECT_LE(Figure(lane["overshoots"]), 1.0);

  // ESP on: no spin at full throttle on a steady turn; ESP off: the drift still holds.
  for (const char* kph : {"70", "100"}) {
    const double slide = Figure(s["esp_turn_peak_slide_deg"][kph]);
    EXPECT_GE(slide, 0.0) << kph << " km/h";
    EXPECT_LT(slide, 30.0) << kph << " km/h";
  }
  EXPECT_GT(Figure(s["esp_off_drift"]["drift_s"]), 1.4);
}

INSTANTIATE_TEST_SUITE_P(EveryCar, HandlingGoalsTest, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Car" + std::to_string(info.param); });

}  // namespace
}  // namespace vehicle_test
