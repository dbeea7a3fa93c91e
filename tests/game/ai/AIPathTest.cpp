// The racing line: a Catmull-Rom curve through the way points, measured along
// the chords, with corridor and speed limit interpolated between points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "game/ai/AIPath.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace {

class AIPathTest : public ::testing::Test {
 protected:
  // Paths register themselves in a static list and the runtime is global, so both are reset before
  // and after each test.
  void SetUp() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Runtime::Get().SetHeadless(true);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
  }
  engine::Scene& Scene() { return engine::Runtime::Get().ActiveScene(); }

  // A path through `points` (limits: one per point, else 20).
  game::AIPath& Make(const std::vector<glm::vec3>& points, bool looped, std::vector<float> limits = {}) {
    engine::GameObject* object = Scene().CreateObject("Path");
    auto* path = object->AddComponent<game::AIPath>();
    path->LoopedPath = looped;
    // The left overtake width rises by one per point (1, 2, 3...), so interpolation shows in the
    // result: halfway between the first two points it is 1.5. The right width stays 2.
    for (std::size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* p = Scene().CreateObject("P", &object->GetTransform());
      p->GetTransform().SetPosition(points[i]);
      path->Waypoints.push_back({p, 1.0f + float(i), 2.0f, i < limits.size() ? limits[i] : 20.0f});
    }
    // Build() measures the path, so the loop flag and the way points must be set before it.
    path->Build();
    return *path;
  }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
  EXPECT_LT(glm::distance(a, b), tolerance) << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << ","
                                            << b.y << "," << b.z << ")";
}

const std::vector<glm::vec3> kSquare = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};

TEST_F(AIPathTest, LoopedPathWrapsAndPassesThroughEveryWayPoint) {
  game::AIPath& path = Make(kSquare, true);
  ASSERT_FLOAT_EQ(path.Length(), 400.0f);
  // A loop stores one distance more than it has points: 0, 100, 200, 300 and the closing 400,
  // which is the first point again.
  ASSERT_EQ(path.Distances().size(), 5u);
  for (std::size_t i = 0; i < kSquare.size(); ++i) ExpectNear(path.GetRoutePoint(path.Distances()[i]).Position, kSquare[i]);
  ExpectNear(path.GetRoutePoint(400).Position, kSquare[0]);
  // Distances wrap in both directions and over many laps: 37.5 - 400 = -362.5 gives the same place
  // as 37.5, and so does 4037.5, ten laps on.
  for (float d : {37.5f, 150.0f, 333.0f}) {
    const glm::vec3 p = path.GetRoutePoint(d).Position;
    ExpectNear(path.GetRoutePoint(d + 400).Position, p);
    ExpectNear(path.GetRoutePoint(d - 400).Position, p);
    ExpectNear(path.GetRoutePoint(d + 4000).Position, p);
  }
  // Half-way along the first side the line runs east, and the side values are halfway between the points.
  const auto mid = path.GetRoutePoint(50);
  EXPECT_GT(mid.Direction.x, 0.9f);
  EXPECT_NEAR(mid.OvertakeZoneLeft, 1.5f, 1e-4f);
  EXPECT_NEAR(mid.SpeedLimit, 20.0f, 1e-4f);
}

TEST_F(AIPathTest, OpenPathStopsAtItsLastPointWithNoDirection) {
  game::AIPath& path = Make({{0, 0, 0}, {0, 0, 50}, {0, 0, 120}}, false);
  EXPECT_FLOAT_EQ(path.Length(), 120.0f);
  for (float d : {120.0f, 121.0f, 5000.0f}) {
    const auto end = path.GetRoutePoint(d);
    ExpectNear(end.Position, {0, 0, 120});
    // The direction is exactly zero from the end onwards, 120 itself included, so callers must not
    // normalize it unchecked.
    EXPECT_EQ(glm::length(end.Direction), 0.0f) << d;
  }
  ExpectNear(path.GetRoutePoint(0).Position, {0, 0, 0});
  EXPECT_GT(path.GetRoutePoint(10).Direction.z, 0.99f);
}

TEST_F(AIPathTest, ZeroLengthSegmentAndMissingPointAreSafe) {
  game::AIPath& path = Make({{10, 0, 0}, {10, 0, 0}, {10, 0, 40}}, false);
  float left, right, limit;
  path.GetRoutePosition(0, left, right, limit);
  EXPECT_EQ(path.I, 0.0f);
  const auto p = path.GetRoutePoint(20);
  EXPECT_FALSE(std::isnan(p.Position.x));
  ExpectNear(p.Position, {10, 0, 20}, 0.5f);

  game::AIPath::WaypointData missing;
  // A way point without an object reads as the origin.
  EXPECT_EQ(missing.position(), glm::vec3(0.0f));
}

TEST_F(AIPathTest, SpeedLimitsAreClampedAndTooFewPointsCannotBeQueried) {
  game::AIPath& path = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, false, {-5, 500, 40});
  // Build() writes the limits back clamped to 0..150: -5 becomes 0, 500 becomes 150 and 40 stays.
  EXPECT_EQ(path.Waypoints[0].SpeedLimit, 0.0f);
  EXPECT_EQ(path.Waypoints[1].SpeedLimit, 150.0f);
  EXPECT_EQ(path.Waypoints[2].SpeedLimit, 40.0f);

  game::AIPath& single = Make({{5, 0, 5}}, true);
  EXPECT_FALSE(single.Queryable());
  EXPECT_EQ(single.PointsCount(), 1);
  // A path that cannot be queried answers with the origin, not with its only point at (5, 0, 5),
  // so callers should ask Queryable() first.
  EXPECT_EQ(single.GetRoutePoint(3).Position, glm::vec3(0.0f));
}

// Relies on the reset in SetUp(): a path left alive by an earlier test would still be the first
// one.
TEST_F(AIPathTest, FirstPathIsTheOneMadeWhileNoneLived) {
  game::AIPath& first = Make(kSquare, true);
  game::AIPath& second = Make(kSquare, true);
  EXPECT_EQ(game::AIPath::FirstPath(), &first);
  EXPECT_EQ(game::AIPath::AIPaths().size(), 2u);
  (void)second;
}

TEST(CatmullRomTest, EndsAtTheInnerPointsAndFollowsALine) {
  const glm::vec3 p0{0, 0, 0}, p1{1, 0, 0}, p2{2, 0, 0}, p3{3, 0, 0};
  EXPECT_EQ(game::AIPath::CatmullRom(p0, p1, p2, p3, 0), p1);
  EXPECT_EQ(game::AIPath::CatmullRom(p0, p1, p2, p3, 1), p2);
  // With evenly spaced points on a line the square and cubic terms cancel, so a quarter of the way
  // from 1 to 2 is 1.25.
  EXPECT_NEAR(game::AIPath::CatmullRom(p0, p1, p2, p3, 0.25f).x, 1.25f, 1e-5f);
}

}  // namespace
