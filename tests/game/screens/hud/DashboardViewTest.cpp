/*
 * Checks the dashboard's gear text, coloured speed digits, unit conversion and arrow angle as
 * plain functions, with no scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.hpp"
#include "game/data/UnitsConverters.hpp"
#include "game/screens/hud/DashboardView.hpp"
#include "game/screens/hud/PointerView.hpp"

namespace {

TEST(DashboardViewTest, GearShowsReverseNeutralAndNumbers) {
  const struct {
    int gear;
    const char* text;
  } cases[] = {{-1, "R"}, {0, "N"}, {1, "1"}, {6, "6"}};
  for (const auto& c : cases) EXPECT_EQ(game::GearboxView::GearText(c.gear), c.text) << c.gear;
}

TEST(DashboardViewTest, SpeedDigitsDimTheLeadingZerosInTheUnitsOption) {
  const engine::Color dim{0, 0, 0}, bright{1, 1, 1};
  auto digits = [&](float speed) { return game::SpeedometerView::ColoredDigits(speed, dim, bright); };
  const std::string d = "<color=#000000>", b = "<color=#FFFFFF>", e = "</color>";
  // At a standstill even the last zero is dim.
  EXPECT_EQ(digits(0), d + "0" + e + d + "0" + e + d + "0" + e);
  // The fraction is dropped and the number padded to three digits: 7.4 reads 007, with the two
  // padding zeros dim.
  EXPECT_EQ(digits(7.4f), d + "0" + e + d + "0" + e + b + "7" + e);
  // The final zero comes after a significant digit, so it is bright.
  EXPECT_EQ(digits(120), b + "1" + e + b + "2" + e + b + "0" + e);
  // Three digits are the least width, not a limit.
  EXPECT_EQ(digits(1234), b + "1" + e + b + "2" + e + b + "3" + e + b + "4" + e);
  // 100 km/h in imperial units: 062 with one dim zero and the mph label.
  const game::UnitValue mph = game::UnitsConverters::MpsToKph(game::UnitsSystem::Imperial, 100 / 3.6f);
  // The input is in metres per second: 100 / 3.6 is about 27.8, which is about 62.1 mph.
  EXPECT_EQ(digits(mph.Value), d + "0" + e + b + "6" + e + b + "2" + e);
  EXPECT_EQ(mph.LabelKey, "ui.mph");
  const game::UnitValue kph = game::UnitsConverters::MpsToKph(game::UnitsSystem::Metric, 100 / 3.6f);
  EXPECT_EQ(digits(kph.Value), b + "1" + e + b + "0" + e + b + "0" + e);
  EXPECT_EQ(kph.LabelKey, "ui.kph");
}

TEST(DashboardViewTest, ArrowAnglePositiveToTheLeft) {
  EXPECT_NEAR(game::PointerView::SignedAngle({0, 0, 10}), 0, 1e-4);
  // The angle is measured from +z in the xz plane, with -x on the left.
  EXPECT_NEAR(game::PointerView::SignedAngle({-10, 0, 0}), 90, 1e-3);
  // Equal x and z give 45 degrees, negative because +x is on the right.
  EXPECT_NEAR(game::PointerView::SignedAngle({10, 0, 10}), -45, 1e-3);
  EXPECT_NEAR(game::PointerView::SignedAngle({0, 5, 0}), 0, 1e-6);  // straight above: no direction
}

}  // namespace
