// The bot race ranking: laps, then the last way point passed, then the
// distance to the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/race/CarPositionCalculator.hpp"
#include "game/race/RaceMember.hpp"

namespace {

// Filled by position in the case tables: id, lap, last point passed, then z.
struct Member {
  int id, lap, lastPoint;
  float z;  // position along the straight track
};

class CarPositionCalculatorTest : public ::testing::Test {
 protected:
  // The runtime and the singletons are global to the process, so they are reset before and after
  // each test to keep one test's cars and state out of the next.
  void SetUp() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Runtime::Get().SetHeadless(true);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
  }

  // Ids in ranked order; way points every 100 m along z.
  std::vector<int> Rank(const std::vector<Member>& members, int laps, int* tagged = nullptr) {
    std::vector<game::RaceMember*> list;
    for (const Member& m : members) {
      engine::GameObject* o = engine::Runtime::Get().ActiveScene().CreateObject("Car" + std::to_string(m.id));
      o->GetTransform().SetPosition({0, 0, m.z});
      auto* member = o->AddComponent<game::RaceMember>();
      // No car is attached; the ranking works from the object's position and the two fields below,
      // which are written after Initialize so that it cannot overwrite them.
      member->Initialize(nullptr, m.id);
      member->lap = m.lap;
      member->lastPoint = m.lastPoint;
      list.push_back(member);
    }
    // With last point 1, the next one is at z = 200, so a member at z = 150 has 50 m to go.
    game::CarPositionCalculator calculator(list, {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}}, laps,
                                           [tagged](game::RaceMember&, int, float) {
                                             // Counts the calls only when the caller passed a
                                             // counter.
                                             if (tagged) ++*tagged;
                                           });
    calculator.Update();
    std::vector<int> ids;
    for (const game::RaceMember* m : calculator.RaceMembers()) ids.push_back(m->Id);
    // A second result beside the returned ids, left in the fixture; it describes the latest call
    // only.
    won = calculator.IsMyWin();
    return ids;
  }
  bool won = false;
};

TEST_F(CarPositionCalculatorTest, OrdersByLapThenPointThenDistance) {
  struct Case {
    const char* what;
    std::vector<Member> members;
    int laps;
    std::vector<int> ranked;
  };
  // In the first case all head for z = 200 with 50, 10 and 80 m left, which gives 1, 0, 2. In the
  // second, id 0 has 99 m to its next point and id 1 only 1 m, yet the later point passed decides.
  const Case cases[] = {
      {"same point: nearer to the next first", {{0, 0, 1, 150}, {1, 0, 1, 190}, {2, 0, 1, 120}}, 1, {1, 0, 2}},
      {"a point ahead wins though farther from its next", {{0, 0, 2, 201}, {1, 0, 1, 199}}, 1, {0, 1}},
      {"a lap ahead wins over a later point", {{0, 0, 3, 290}, {1, 1, 0, 10}}, 2, {1, 0}},
      {"equal distances keep their order", {{0, 0, 1, 150}, {1, 0, 1, 150}}, 1, {0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rank(c.members, c.laps), c.ranked) << c.what;
    // Id 0 is the player, so the race counts as won exactly when it is ranked first.
    EXPECT_EQ(won, c.ranked.front() == 0) << c.what;
  }
}

TEST_F(CarPositionCalculatorTest, EveryBotIsTaggedOnEachRefresh) {
  int tagged = 0;
  Rank({{0, 0, 0, 5}, {1, 0, 0, 6}, {2, 0, 0, 7}, {3, 0, 0, 8}, {4, 0, 0, 9}}, 1, &tagged);
  // Five members but four calls from the single Update: the player, id 0, gets no tag.
  EXPECT_EQ(tagged, 4);
}

}  // namespace
