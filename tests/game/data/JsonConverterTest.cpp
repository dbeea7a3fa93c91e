/*
 * Checks how colours and dates are written to JSON and read back through a small record that uses
 * both converters. Their failures differ: an unreadable colour is logged and the read goes on,
 * while a bad date makes the whole read fail.
 */
#include <gtest/gtest.h>

#include "engine/core/JsonArchive.hpp"
#include "game/foundation/ColorJsonConverter.hpp"
#include "game/data/DateTimeJsonConverter.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

struct Paint {
  engine::Color color{1, 1, 1, 1};
  game::DateTime bought;
  void Visit(engine::Archive& a) {
    game::ColorJsonConverter::Field(a, "color", color);
    game::DateTimeJsonConverter::Field(a, "bought", bought);
  }
};

TEST(JsonConverterTest, ColourIsUpperCaseRgbaHexAndDateIsMillisecondsSince1970) {
  Paint paint;
  paint.color = {1, 0, 0, 1};
  paint.bought = game::DateTime(1970, 1, 1, 0, 0, 1);
  EXPECT_EQ(engine::json::Write(paint), R"({"color":"#FF0000FF","bought":1000.0})");
  paint.color = {0.5f, 0.25f, 1, 0};
  // Channels are scaled by 255 and rounded: 0.5 gives 127.5 and so 80 hex, 0.25 gives 63.75 and so
  // 40 hex.
  EXPECT_EQ(game::ColorJsonConverter::WriteJson(paint.color), "#8040FF00");

  Paint back;
  // The date is accepted as a whole number here, although it is written with a decimal point.
  // Minus 1000 is one second before 1970.
  ASSERT_TRUE(engine::json::Populate(R"({"color":"#00FF0080","bought":-1000})", back));
  EXPECT_EQ(back.color, (engine::Color{0, 1, 0, 128 / 255.0f}));
  EXPECT_EQ(back.bought, game::DateTime(1969, 12, 31, 23, 59, 59));
}

TEST(JsonConverterTest, ColourReadsEveryHtmlFormAndReportsAnUnreadableOne) {
  const std::pair<const char*, engine::Color> readable[] = {
      {"#F00", {1, 0, 0, 1}}, {"#FF0000", {1, 0, 0, 1}}, {"#0000FF80", {0, 0, 1, 128 / 255.0f}}, {"yellow", {1, 1, 0, 1}}};
  for (const auto& [text, expected] : readable) {
    engine::Color color;
    EXPECT_TRUE(game::ColorJsonConverter::ReadJson(text, color)) << text;
    EXPECT_EQ(color, expected) << text;
  }
  testing_support::LogCapture log;
  Paint paint;
  // The read succeeds despite the bad colour, and the field keeps the white it started with.
  EXPECT_TRUE(engine::json::Populate(R"({"color":"#GG0000"})", paint));
  EXPECT_EQ(paint.color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(log.At(engine::log::Level::Error), std::vector<std::string>{"[ColorJsonConverter::ReadJson] Can't parse '#GG0000'"});
}

TEST(JsonConverterTest, DateOutsideTheCalendarFailsTheRead) {
  Paint paint;
  std::string error;
  EXPECT_FALSE(engine::json::Populate(R"({"bought":1e300})", paint, &error));
  EXPECT_EQ(error, "'bought': date outside the calendar");
  EXPECT_FALSE(engine::json::Populate(R"({"bought":"yesterday"})", paint));
  // Neither failed read has touched the field.
  EXPECT_EQ(paint.bought, game::DateTime());
}

}  // namespace
