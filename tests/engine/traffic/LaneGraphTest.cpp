#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/traffic/LaneGraph.hpp"
#include "engine/traffic/RoadNetwork.hpp"

namespace engine {
namespace {

// One four-way junction at the origin with 100 m arms: N, E, S, W dead ends.
struct Cross {
  RoadNetwork roads;
  LaneGraph graph;
  Cross(int lanes = 1) {
    const int centre = roads.AddNode({0, 0, 0});
    const glm::vec3 ends[4] = {{0, 0, 100}, {100, 0, 0}, {0, 0, -100}, {-100, 0, 0}};
    for (const glm::vec3& end : ends) {
      Road r;
      r.from = centre;
      r.to = roads.AddNode(end);
      r.lanesForward = r.lanesBackward = lanes;
      roads.AddRoad(r);
    }
    std::string error;
    EXPECT_TRUE(roads.Build(graph, error)) << error;
  }
  // The movement from the lane arriving from `fromArm` into the lane leaving along `toArm` (arm = node id 1..4).
  int Movement(int fromArm, int toArm, int inIndex = 0) const {
    for (int m : graph.MovementsOf(0)) {
      const TrafficLane& in = graph.Lanes()[static_cast<std::size_t>(graph.Path(m).lane)];
      const TrafficLane& out = graph.Lanes()[static_cast<std::size_t>(graph.Path(m).outLane)];
      if (in.from == fromArm && out.to == toArm && in.index == inIndex) return m;
    }
    return -1;
  }
};

TEST(LaneGraphTest, AJunctionGetsStraightAndTurningMovementsButNoUTurn) {
  Cross c;
  EXPECT_EQ(c.graph.MovementsOf(0).size(), 12u);  // four approaches, three ways each
  const int southToNorth = c.Movement(3, 1);
  ASSERT_GE(southToNorth, 0);
  EXPECT_EQ(c.graph.Path(southToNorth).turn, Turn::Straight);
  EXPECT_EQ(c.graph.Path(c.Movement(3, 2)).turn, Turn::Right);  // northbound turning east
  EXPECT_EQ(c.graph.Path(c.Movement(3, 4)).turn, Turn::Left);
  EXPECT_EQ(c.Movement(3, 3), -1);
  // Dead ends turn cars round.
  for (int arm = 1; arm <= 4; ++arm) {
    ASSERT_EQ(c.graph.MovementsOf(arm).size(), 1u);
    EXPECT_EQ(c.graph.Path(c.graph.MovementsOf(arm)[0]).turn, Turn::UTurn);
  }
  // Turning is slower than going straight on.
  EXPECT_LT(c.graph.Path(c.Movement(3, 4)).speed, c.graph.Path(southToNorth).speed);
}

TEST(LaneGraphTest, CrossingAndMergingMovementsConflictParallelOnesDoNot) {
  Cross c;
  struct Case {
    int a0, a1, b0, b1;
    bool conflict;
  };
  // Arms: 1 north, 2 east, 3 south, 4 west.
  const Case cases[] = {
      {3, 1, 1, 3, false},  // opposite straights pass side by side
      {3, 1, 2, 4, true},   // crossing straights
      {3, 4, 1, 3, true},   // a left turn across the oncoming straight
      {3, 2, 1, 4, false},  // two right turns at opposite corners
      {3, 1, 2, 1, true},   // both into the northbound lane
      {3, 2, 4, 2, true},   // a right turn and a straight into the same lane
  };
  for (const Case& k : cases) {
    const int a = c.Movement(k.a0, k.a1), b = c.Movement(k.b0, k.b1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(c.graph.Conflict(a, b), k.conflict) << k.a0 << "->" << k.a1 << " vs " << k.b0 << "->" << k.b1;
    EXPECT_EQ(c.graph.Conflict(b, a), k.conflict);
  }
}

TEST(LaneGraphTest, TwoLaneRoadsTurnFromTheirOuterLanesAndKnowTheirNeighbours) {
  Cross c(2);
  EXPECT_GE(c.Movement(3, 2, 0), 0);   // right from the kerb lane
  EXPECT_EQ(c.Movement(3, 2, 1), -1);  // not from the inner lane
  EXPECT_GE(c.Movement(3, 4, 1), 0);   // left from the inner lane
  EXPECT_EQ(c.Movement(3, 4, 0), -1);
  const int kerb = c.graph.Path(c.Movement(3, 1, 0)).lane;
  const int inner = c.graph.Path(c.Movement(3, 1, 1)).lane;
  EXPECT_EQ(c.graph.Path(kerb).left, inner);
  EXPECT_EQ(c.graph.Path(inner).right, kerb);
  // Right-hand traffic: northbound lanes lie east of the centre line, the kerb lane outermost.
  EXPECT_GT(c.graph.Path(kerb).points[0].x, c.graph.Path(inner).points[0].x);
  EXPECT_GT(c.graph.Path(inner).points[0].x, 0.0f);
}

TEST(LaneGraphTest, BadDataIsRefusedWithTheItemNamed) {
  struct Case {
    TrafficLane lane;
    const char* expected;
  };
  const Case cases[] = {
      {{0, 5, {{0, 0, 0}, {0, 0, 50}}}, "lane 0 joins node 0 to node 5"},
      {{0, 1, {{0, 0, 0}}}, "lane 0 has 1 points"},
      {{0, 1, {{0, 0, 0}, {0, 0, 50}}, -3.0f}, "lane 0 has speed -3"},
      {{0, 1, {{0, 0, 0}, {0, 0, 0.2f}}}, "lane 0 is 0.2 m long"},
      {{0, 1, {{0, 0, 0}, {0, 0, std::nanf("")}}}, "lane 0 has a point that is not a number"},
  };
  for (const Case& k : cases) {
    LaneGraph g;
    g.AddNode({});
    g.AddNode({{0, 0, 60}});
    g.AddLane(k.lane);
    std::string error;
    EXPECT_FALSE(g.Finalize(error));
    EXPECT_NE(error.find(k.expected), std::string::npos) << error;
  }
  RoadNetwork roads;
  roads.AddNode({0, 0, 0});
  roads.AddNode({0, 0, 5});
  roads.AddRoad({0, 1});
  LaneGraph g;
  std::string error;
  EXPECT_FALSE(roads.Build(g, error));
  EXPECT_NE(error.find("road 0 is 5 m long"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
