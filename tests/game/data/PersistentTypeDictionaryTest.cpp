/*
 * Checks families of stored values that share a base key, with one member for each family key. A
 * member is created on demand and then kept, and it uses the same stored form as a single value of
 * its type. Setting through the family stores the value, then notifies the member's listeners and
 * after them the family's. The recording handler shows which keys were written, and its raw store
 * shows what they hold.
 */
#include <gtest/gtest.h>

#include "game/data/PersistentBoolDictionary.hpp"
#include "game/data/PersistentDateTimeDictionary.hpp"
#include "game/data/PersistentIntDictionary.hpp"
#include "game/data/PersistentObjectDictionary.hpp"
#include "game/data/PersistentStringDictionary.hpp"
#include "game/data/PersistentTextureDictionary.hpp"
#include "tests/game/data/RecordingHandler.hpp"

namespace {

using test_data::RecordingHandler;

struct Tuning {
  int height = 0;
  void Visit(engine::Archive& a) { a.Field("height", height); }
};

TEST(PersistentTypeDictionaryTest, MembersAreStoredUnderBaseKeyUnderscoreFamilyKey) {
  RecordingHandler handler;
  game::PersistentIntDictionary<int> levels("engine_levels", handler, [](const int&) { return 0; });
  game::PersistentBoolDictionary<int> purchased("purchased_cars", handler, [](const int&) { return false; });
  levels.Set(3, 2);
  levels.Set(-1, 5);
  purchased.Set(12, true);
  // A negative key keeps its sign, which gives an underscore followed by a minus. The list also
  // fixes the order of the writes.
  EXPECT_EQ(handler.Writes(), (std::vector<std::string>{"engine_levels_3", "engine_levels_-1", "purchased_cars_12"}));
  EXPECT_EQ(handler.Store().GetInt("engine_levels_3"), 2);
  EXPECT_EQ(handler.Store().GetInt("engine_levels_-1"), 5);
  EXPECT_EQ(handler.Store().GetInt("purchased_cars_12"), 1);
}

TEST(PersistentTypeDictionaryTest, NeverStoredMemberGivesFalseAndItsOwnDefault) {
  RecordingHandler handler;
  game::PersistentStringDictionary<int> names("car_name", handler, [](const int& id) { return "car " + std::to_string(id); });
  std::string value;
  // The result tells whether a value was stored, but the output is filled either way, here with
  // the default built from key 4. Reading a default writes nothing.
  EXPECT_FALSE(names.TryGetValue(4, value));
  EXPECT_EQ(value, "car 4");
  EXPECT_EQ(names.Get(9), "car 9");
  EXPECT_TRUE(handler.Writes().empty());

  // Placed straight in the store under a key that has not been read yet, so the family has to find
  // it there.
  handler.Store().SetString("car_name_5", "Comet");
  EXPECT_TRUE(names.TryGetValue(5, value));
  EXPECT_EQ(value, "Comet");
}

TEST(PersistentTypeDictionaryTest, SetRaisesTheMemberThenTheFamilyAndKeepsOneObjectPerKey) {
  RecordingHandler handler;
  game::PersistentObjectDictionary<int, Tuning> tuning("tuning", handler, [](const int&) { return Tuning{}; });
  auto& member = tuning.GetPersistentType(7);
  // Compares addresses: both calls must return the same object, or listeners attached to one would
  // miss changes made through the other.
  EXPECT_EQ(&member, &tuning.GetPersistentType(7));
  EXPECT_EQ(member.Key(), "tuning_7");

  std::vector<std::string> order;
  auto memberToken = member.Changed.Subscribe([&](const Tuning& t) { order.push_back("member " + std::to_string(t.height)); });
  auto familyToken = tuning.Changed.Subscribe(
      [&](const int& id, const Tuning& t) { order.push_back("family " + std::to_string(id) + " " + std::to_string(t.height)); });
  tuning.Set(7, Tuning{3});
  // Code that listens to the family can rely on the member's own listeners having run already.
  EXPECT_EQ(order, (std::vector<std::string>{"member 3", "family 7 3"}));
  EXPECT_EQ(handler.Store().GetString("tuning_7"), R"({"height":3})");
  EXPECT_EQ(tuning.Get(7).height, 3);
}

TEST(PersistentTypeDictionaryTest, DateAndPictureFamiliesUseTheirMemberForms) {
  RecordingHandler handler;
  game::PersistentDateTimeDictionary<int> claimed("daily_claimed", handler,
                                                  [](const int&) { return game::DateTime(); });
  game::PersistentTextureDictionary<int> pictures("news_picture", handler, [](const int&) { return engine::Image(); });
  claimed.Set(2, game::DateTime(1970, 1, 1, 0, 0, 1));
  // One pixel is enough to produce a real PNG; an empty image would be stored as an empty text.
  pictures.Set(1, engine::Image(1, 1));
  EXPECT_EQ(handler.Store().GetString("daily_claimed_2"), "1000");
  EXPECT_TRUE(handler.Store().GetString("news_picture_1").starts_with("iVBORw0KGgo"));
}

}  // namespace
