/*
 * Generates the shipped city from its plan and checks the resulting layout as plain data, with no
 * scene or physics. The road graph is searched for unreachable nodes, buildings and race waypoints
 * are tested against road rectangles, and two runs are compared for equal results. The last test
 * goes one step earlier and feeds bad JSON to CityPlan::Load, expecting a refusal and a log line.
 * The tests set the global content root themselves, so none depends on what an earlier one left
 * there.
 */
#include "game/city/CityGenerator.hpp"

#include <filesystem>
#include <fstream>
#include <queue>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

game::CityLayout ShippedCity() {
  engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
  game::CityPlan plan;
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is reported
  // here and generation still goes ahead.
  EXPECT_TRUE(game::CityPlan::Load("city/layout.json", plan));
  return game::CityGenerator::Generate(plan);
}

// The carriageway of an edge as a rectangle (every edge runs along X or Z).
game::Rect RoadRect(const game::CityLayout& city, const game::RoadEdge& e) {
  const glm::vec2 a = city.nodes[std::size_t(e.from)].position, b = city.nodes[std::size_t(e.to)].position;
  // Half the width is added at the ends too, so the road covers its junctions: from (0, 0) to (0,
  // 100) at width 8 it spans X -4 to 4 and Z -4 to 104.
  const float h = e.width * 0.5f;
  return {std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h};
}

bool OnSomeRoad(const game::CityLayout& city, glm::vec3 p) {
  for (const auto& e : city.edges)
    if (RoadRect(city, e).Contains({p.x, p.z})) return true;
  return false;
}

TEST(CityGeneratorTest, EveryRoadIsReachableFromEveryOther) {
  const game::CityLayout city = ShippedCity();
  EXPECT_GE(city.size, 2000);
  // Neighbours are entered in both directions, so the search ignores which way an edge was stored.
  std::vector<std::vector<int>> next(city.nodes.size());
  for (const auto& e : city.edges) {
    next[std::size_t(e.from)].push_back(e.to);
    next[std::size_t(e.to)].push_back(e.from);
  }
  std::vector<bool> seen(city.nodes.size());
  std::queue<int> open;
  open.push(0);
  // Nodes are marked when queued, not when taken out, so each enters the queue once even if
  // several roads lead to it.
  seen[0] = true;
  while (!open.empty()) {
    for (int n : next[std::size_t(open.front())])
      if (!seen[std::size_t(n)]) seen[std::size_t(n)] = true, open.push(n);
    open.pop();
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
}

TEST(CityGeneratorTest, BuildingsStayOffTheRoads) {
  const game::CityLayout city = ShippedCity();
  ASSERT_GT(city.buildings.size(), 300u);
  for (const auto& b : city.buildings)
    for (const auto& e : city.edges) ASSERT_FALSE(b.footprint.Overlaps(RoadRect(city, e)));
}

TEST(CityGeneratorTest, SlotsAndRoutesAreThereAndOnTheRoad) {
  const game::CityLayout city = ShippedCity();
  EXPECT_EQ(city.SlotsWithPrefix("CurrencyPoint_").size(), 12u);
  EXPECT_EQ(city.SlotsWithPrefix("JumpPoint_").size(), 4u);
  EXPECT_EQ(city.SlotsWithPrefix("SpeedPoint_").size(), 4u);
  ASSERT_NE(city.FindSlot("Spawn"), nullptr);
  EXPECT_TRUE(OnSomeRoad(city, city.FindSlot("Spawn")->position));
  // Each race needs a route and a slot of the same name.
  for (const char* name : {"TimeRace_1", "TimeRace_2", "TimeRace_3", "BotRace_1", "BotRace_2", "BotRace_3"}) {
    const game::Route* route = city.FindRoute(name);
    ASSERT_NE(route, nullptr) << name;
    ASSERT_NE(city.FindSlot(name), nullptr) << name;
    EXPECT_GE(route->waypoints.size(), 4u);
    for (const auto& w : route->waypoints) EXPECT_TRUE(OnSomeRoad(city, w)) << name;
  }
  for (const auto* s : city.SlotsWithPrefix("SpeedPoint_")) EXPECT_TRUE(OnSomeRoad(city, s->position)) << s->name;
}

TEST(CityGeneratorTest, TheSamePlanGivesTheSameCity) {
  const game::CityLayout a = ShippedCity(), b = ShippedCity();
  ASSERT_EQ(a.buildings.size(), b.buildings.size());
  // Heights are compared exactly, without a tolerance, because the same plan must repeat the same
  // arithmetic.
  for (std::size_t i = 0; i < a.buildings.size(); ++i) EXPECT_EQ(a.buildings[i].height, b.buildings[i].height);
  EXPECT_EQ(a.trees.size(), b.trees.size());
}

}  // namespace

namespace {

// A layout whose numbers leave the ranges a city can be built in is refused with
// the place of the number, before anything is allocated for it.
TEST(CityPlanTest, NumbersOutsideTheirRangeAreRefusedWithTheirPlace) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const auto root = std::filesystem::temp_directory_path() / ("streetline-layout-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "city");
  engine::Resources::SetContentRoot(root.string());
  const std::pair<const char*, const char*> cases[] = {
      {"{\n \"gridLines\": 100000000}", "city/layout.json:2:15: 'gridLines' is 100000000, outside 3..64"},
      {"{\"size\": 1e30}", "city/layout.json:1:10: 'size' is"},
      {"{\"blockPitch\": -5}", "'blockPitch' is -5, outside 40..500"},
      {"{\"parks\": [{\"column\": 1, \"row\": 1}, {\"column\": 99, \"row\": 0}]}",
       "city/layout.json:1:37: block 99,0 is outside the 18x18 blocks"},
      {"{\"gridLines\": \"many\"}", "city/layout.json:1:15: 'gridLines': expected an integer"},
  };
  for (const auto& [text, expected] : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(root / "city/layout.json") << text;
    testing_support::LogCapture log;
    game::CityPlan plan;
    EXPECT_FALSE(game::CityPlan::Load("city/layout.json", plan)) << text;
    EXPECT_TRUE(log.Has(expected)) << text << " did not log " << expected;
  }
  engine::Resources::SetContentRoot({});
  std::filesystem::remove_all(root);
}

}  // namespace
