/*
 * Checks how objects are written to JSON text and read back through their Visit method. Visit
 * hands each member to an archive by name, and the same method serves both directions. Reading
 * fills an existing object, so the defaults in the structs below are also the values expected when
 * a member is absent. Failures come back as a false result with a message.
 */
#include "engine/core/JsonArchive.hpp"
#include "engine/core/Transform.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace test_archive {
enum class Mode { Off = 0, Slow = 1, Fast = 2 };
}
STREETLINE_ENUM_NAMES(test_archive::Mode, {test_archive::Mode::Off, "Off"}, {test_archive::Mode::Slow, "Slow"},
                      {test_archive::Mode::Fast, "Fast"});

namespace test_archive {

struct Gear {
  float ratio = 1;
  void Visit(engine::Archive& a) { a.Field("ratio", ratio); }
};

struct Car {
  int id = 7;
  std::string name = "default";
  float mass = 1200;
  bool turbo = false;
  Mode mode = Mode::Slow;
  engine::Color paint{1, 0, 0, 1};
  glm::vec3 centre{0, 0.5f, 0};
  std::vector<Gear> gears;
  std::vector<int> levels;
  // Not passed to Visit, so it never appears in the text. It counts OnAfterLoad calls, and one
  // successful read must make exactly one.
  int loaded = 0;
  // The order of these calls is the order of members in the written text, which the round-trip
  // test compares exactly.
  void Visit(engine::Archive& a) {
    a.Field("id", id);
    a.Field("name", name);
    a.Field("mass", mass);
    a.Field("turbo", turbo);
    a.Field("mode", mode);
    a.Field("paint", paint);
    a.Field("centre", centre);
    a.Field("gears", gears);
    a.Field("levels", levels);
  }
  void OnAfterLoad() { ++loaded; }
};

TEST(JsonArchiveTest, RoundTripKeepsDeclarationOrderAndShortFloats) {
  Car car;
  car.mass = 0.1f;
  car.gears = {{3.2f}, {1.9f}};
  car.levels = {1, 2};
  const std::string text = engine::json::Write(car);
  // Enums are written as their number, so Slow becomes 1, and colours as eight hex digits with
  // alpha last.
  EXPECT_EQ(text,
            R"({"id":7,"name":"default","mass":0.1,"turbo":false,"mode":1,"paint":"#FF0000FF","centre":[0.0,0.5,0.0],)"
            R"("gears":[{"ratio":3.2},{"ratio":1.9}],"levels":[1,2]})");
  Car back;
  ASSERT_TRUE(engine::json::Populate(text, back));
  EXPECT_FLOAT_EQ(back.mass, 0.1f);
  ASSERT_EQ(back.gears.size(), 2u);
  EXPECT_FLOAT_EQ(back.gears[1].ratio, 1.9f);
  EXPECT_EQ(back.levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(back.loaded, 1);
}

TEST(JsonArchiveTest, AbsentMembersKeepTheirValuesAndEnumsReadNames) {
  Car car;
  // Names match without regard to case, and the short colour #00F reads as full blue with alpha 1.
  ASSERT_TRUE(engine::json::Populate(R"({"name":"x","mode":"fast","paint":"#00F"})", car));
  EXPECT_EQ(car.name, "x");
  EXPECT_EQ(car.id, 7);
  EXPECT_EQ(car.mode, Mode::Fast);
  EXPECT_EQ(car.paint, (engine::Color{0, 0, 1, 1}));
}

TEST(JsonArchiveTest, BadInputReportsInsteadOfThrowing) {
  // Messages are compared word for word and name the member at fault. 99999999999 is a valid JSON
  // integer but is beyond a 32-bit int, whose maximum is 2147483647.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "syntax error while parsing value - invalid literal; last read: 'no'"},
      {"[1,2]", "not a JSON object"},
      {R"({"id":"seven"})", "'id': expected an integer"},
      {R"({"id":99999999999})", "'id': integer out of range"},
      {R"({"mode":"sideways"})", "'mode': unknown member 'sideways'"},
      {R"({"gears":{"ratio":1}})", "'gears': expected a list"},
  };
  for (const auto& [text, message] : cases) {
    Car car;
    std::string error;
    EXPECT_FALSE(engine::json::Populate(text, car, &error)) << text;
    EXPECT_EQ(error, message) << text;
  }
}

}  // namespace test_archive

namespace test_archive {

struct Reading {
  float value = 1;
  void Visit(engine::Archive& a) { a.Field("value", value); }
};

TEST(JsonArchiveTest, NonFiniteAndHugeFloatsSurviveARoundTrip) {
  Reading nan{std::numeric_limits<float>::quiet_NaN()};
  Reading back;
  ASSERT_TRUE(engine::json::Populate(engine::json::Write(nan), back));  // NaN is written as null
  EXPECT_TRUE(std::isnan(back.value));
  // 1e300 fits a double but not a float, which ends near 3.4e38, so it reads as infinity.
  ASSERT_TRUE(engine::json::Populate(R"({"value": 1e300})", back));
  EXPECT_TRUE(std::isinf(back.value));
}

}  // namespace test_archive

namespace test_archive {

struct Pose {
  // The constructor takes w first, so this is no rotation; the four-number JSON form puts w last.
  glm::quat rotation{1, 0, 0, 0};
  void Visit(engine::Archive& a) { a.Field("rotation", rotation); }
};

TEST(JsonArchiveTest, EulerAnglesReadInTheSameOrderAsATransformsAngles) {
  // With all three angles set the order matters: a template must turn an object
  // exactly as setting the same angles on its transform does.
  Pose pose;
  ASSERT_TRUE(engine::json::Populate(R"({"rotation":[30,40,50]})", pose));
  const glm::quat expected = engine::QuatFromEuler({30, 40, 50});
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::abs(glm::dot(pose.rotation, expected)), 1.0f, 1e-5f);
  ASSERT_TRUE(engine::json::Populate(R"({"rotation":[0,0,0,1]})", pose));
  EXPECT_NEAR(pose.rotation.w, 1.0f, 1e-6f);
}

}  // namespace test_archive
