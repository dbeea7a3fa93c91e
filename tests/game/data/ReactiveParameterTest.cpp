/*
 * Checks the observable values that settings and profile data are built from: when a change is
 * announced, and how the serializable kinds go through JSON. The tests subscribe to Changed,
 * collect what is announced and compare the list, so both a missing and a surplus announcement
 * fail. The subscription token is held in a local for as long as the announcements matter.
 */
#include <gtest/gtest.h>

#include "engine/core/JsonArchive.hpp"
#include "game/foundation/ReactiveParameter.hpp"
#include "game/data/SerializableDictionary.hpp"
#include "game/data/SerializableParameter.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

TEST(ReactiveParameterTest, ChangedOnlyForADifferentValue) {
  game::ReactiveParameter<int> speed(30);
  std::vector<int> seen;
  auto token = speed.Changed.Subscribe([&](const int& v) { seen.push_back(v); });
  // The comparison is with the current value, not the default: 30 over 30 is silent, 40 is
  // announced, the second 40 is silent, and going back to 30 is announced again.
  speed.SetValue(30);
  speed.SetValue(40);
  speed.SetValue(40);
  speed.SetValue(30);
  EXPECT_EQ(seen, (std::vector<int>{40, 30}));
  EXPECT_EQ(speed.DefaultValue(), 30);
}

struct Settings {
  game::SerializableParameter<float> volume{0.5f};
  game::SerializableDictionary<int, std::string> names;
  void Visit(engine::Archive& a) {
    a.Field("volume", volume);
    a.Field("names", names);
  }
};

TEST(ReactiveParameterTest, SerializableParameterRaisesItsLoadedValueAndSavesAsValueMember) {
  Settings settings;
  std::vector<float> seen;
  auto token = settings.volume.Changed.Subscribe([&](const float& v) { seen.push_back(v); });
  // The text has no "names" member. Loading still succeeds and the dictionary stays empty, as the
  // written text below shows.
  ASSERT_TRUE(engine::json::Populate(R"({"volume":{"_value":0.25}})", settings));
  EXPECT_EQ(seen, std::vector<float>{0.25f});
  EXPECT_EQ(settings.volume.Value(), 0.25f);
  EXPECT_EQ(settings.volume.DefaultValue(), 0.5f);
  // The loaded value counts as the current one, so setting it again announces nothing.
  settings.volume.SetValue(0.25f);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(engine::json::Write(settings), R"({"volume":{"_value":0.25},"names":{"_items":[]}})");
}

TEST(ReactiveParameterTest, SerializableDictionaryRebuildsFromItsListAndKeepsTheFirstOfARepeatedKey) {
  Settings settings;
  // Present before loading, to show that the list replaces the contents and is not merged into
  // them.
  settings.names.Add(99, "stale");
  testing_support::LogCapture log;
  ASSERT_TRUE(engine::json::Populate(
      R"({"names":{"_items":[{"Key":1,"Value":"one"},{"Key":2,"Value":"two"},{"Key":1,"Value":"again"}]}})", settings));
  EXPECT_EQ(settings.names.Count(), 2u);
  EXPECT_FALSE(settings.names.ContainsKey(99));
  std::string value;
  EXPECT_TRUE(settings.names.TryGetValue(1, value));
  EXPECT_EQ(value, "one");
  EXPECT_FALSE(settings.names.TryGetValue(3, value));
  EXPECT_EQ(log.At(engine::log::Level::Error),
            std::vector<std::string>{"[SerializableDictionary::OnAfterLoad] Key '1' is listed twice; the first one is kept"});
  EXPECT_FALSE(settings.names.Add(2, "dup"));
}

}  // namespace
