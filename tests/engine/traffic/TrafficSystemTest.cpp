#include <algorithm>
#include <cfloat>
#include <map>
#include <utility>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsBody.hpp"
#include "tests/engine/traffic/TrafficTestWorld.hpp"

namespace engine {
namespace {

using test::TrafficTestWorld;

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST(TrafficSystemTest, SpawnsOutsideTheAddDistanceAndOutOfViewUpToTheMaximum) {
  TrafficTestWorld w(test::GridRoads(5, 100.0f, 1, NodeControl::Priority));
  std::vector<glm::vec3> births;
  bool bornInView = false;
  w.traffic->onSpawned = [&](const TrafficCar& car) {
    births.push_back(car.position);
    bornInView = bornInView || w.traffic->InView(car.position, 0.0f);
  };
  w.Start(20);
  int most = 0;
  w.Run(8.0f, [&] { most = std::max(most, static_cast<int>(w.traffic->Cars().size())); });

  EXPECT_EQ(most, 20);
  EXPECT_FALSE(bornInView);
  EXPECT_EQ(w.traffic->Stats().spawnedInView, 0u);
  for (const glm::vec3& p : births) EXPECT_GE(FlatDistance(p, {0, 0, 0}), 60.0f);
}

TEST(TrafficSystemTest, DensityZeroAndAClearedAreaLeaveNoCarsUntilTheDensityComesBack) {
  TrafficTestWorld w(test::GridRoads(5, 100.0f, 1, NodeControl::Priority));
  w.Start(16);
  w.Run(5.0f);
  ASSERT_EQ(w.traffic->Cars().size(), 16u);

  w.traffic->SetDensity(0);
  w.traffic->ClearArea(w.target->GetTransform().Position(), FLT_MAX);
  EXPECT_TRUE(w.traffic->Cars().empty());
  EXPECT_EQ(w.traffic->Stats().cleared, 16u);
  std::size_t most = 0;
  w.Run(5.0f, [&] { most = std::max(most, w.traffic->Cars().size()); });
  EXPECT_EQ(most, 0u);

  w.traffic->SetDensity(16);
  w.Run(5.0f);
  EXPECT_EQ(w.traffic->Cars().size(), 16u);
}

TEST(TrafficSystemTest, ClearAreaRemovesOnlyTheCarsInsideTheRadius) {
  TrafficTestWorld w(test::GridRoads(5, 100.0f, 1, NodeControl::Priority));
  w.Start(20);
  w.Run(5.0f);
  const glm::vec3 centre = w.traffic->Cars().front()->position;
  int inside = 0;
  for (const auto& car : w.traffic->Cars()) inside += glm::length(car->position - centre) <= 50.0f ? 1 : 0;
  w.traffic->ClearArea(centre, 50.0f);
  EXPECT_EQ(w.traffic->Cars().size(), 20u - static_cast<std::size_t>(inside));
  for (const auto& car : w.traffic->Cars()) EXPECT_GT(glm::length(car->position - centre), 50.0f);
}

TEST(TrafficSystemTest, CarsBeyondTheRemoveDistanceGoAndLowerDensityThinsTheRest) {
  TrafficTestWorld w(test::GridRoads(5, 100.0f, 1, NodeControl::Priority));
  w.Start(20);
  w.Run(4.0f);
  w.traffic->SetDensity(5);
  w.Run(2.0f);
  EXPECT_EQ(w.traffic->Cars().size(), 5u);
  EXPECT_GE(w.traffic->Stats().removedByDensity, 15u);

  // Far away from every road: nothing left to keep, nothing to add.
  w.target->GetTransform().SetPosition({5000.0f, 0.0f, 5000.0f});
  w.Run(0.5f);
  EXPECT_TRUE(w.traffic->Cars().empty());
  EXPECT_EQ(w.traffic->Stats().removedByDistance + w.traffic->Stats().removedByDensity, w.traffic->Stats().spawned);
}

TEST(TrafficSystemTest, DrivingCarsSitOnTheGroundAndMoveTheWayTheyFace) {
  // The ground is 1.5 m above the lanes' own height: only the ground ray puts cars there.
  TrafficTestWorld w(test::GridRoads(4, 100.0f, 2, NodeControl::Signal), 800.0f, 1.5f);
  w.Start(16);
  w.Run(3.0f);
  std::map<std::uint32_t, glm::vec3> last;
  float worstHeight = 0.0f, worstSlip = 0.0f, fastest = 0.0f;
  w.Run(20.0f, [&] {
    for (const auto& car : w.traffic->Cars()) {
      const glm::vec3 p = car->body->Position();
      worstHeight = std::max(worstHeight, std::abs(p.y - 1.5f));
      auto it = last.find(car->id);
      if (it != last.end() && car->lateral == 0.0f) {
        const glm::vec3 moved = p - it->second;
        const glm::vec3 side = car->body->Rotation() * glm::vec3(1, 0, 0);
        if (glm::length(moved) > 0.05f)
          worstSlip = std::max(worstSlip, std::abs(glm::dot(moved, side)) / glm::length(moved));
        fastest = std::max(fastest, glm::length(moved) / 0.02f);
      }
      last[car->id] = p;
    }
  });
  EXPECT_LT(worstHeight, 0.01f);
  // Sideways share of the motion: a drift shows from about 10 degrees (0.17).
  EXPECT_LT(worstSlip, 0.17f);
  EXPECT_GT(fastest, 8.0f);
  EXPECT_LE(fastest, 12.0f * 1.06f);
  EXPECT_EQ(w.traffic->Stats().trafficCollisions, 0u);
}

// Every fixed step: no two cars on crossing movements of one node, and no two
// car boxes overlapping anywhere.
class TrafficYieldTest : public ::testing::TestWithParam<NodeControl> {};

TEST_P(TrafficYieldTest, NoTwoCarsCrossAJunctionOnCrossingMovementsAtOnce) {
  TrafficTestWorld w(test::GridRoads(3, 120.0f, 1, GetParam()));
  auto options = TrafficTestWorld::Options();
  options.addDistance = 20.0f;
  options.removeDistance = 400.0f;
  w.Start(24, options);
  const LaneGraph& graph = w.traffic->Graph();
  std::map<std::uint32_t, int> lastPath;
  int crossings = 0, clashes = 0;
  w.Run(90.0f, [&] {
    std::vector<const TrafficCar*> inside;
    for (const auto& car : w.traffic->Cars()) {
      if (graph.Path(car->path).kind != PathKind::Movement) continue;
      inside.push_back(car.get());
      crossings += std::exchange(lastPath[car->id], car->path) != car->path ? 1 : 0;
    }
    for (std::size_t i = 0; i < inside.size(); ++i) {
      for (std::size_t j = i + 1; j < inside.size(); ++j)
        if (graph.Conflict(inside[i]->path, inside[j]->path)) ++clashes;
    }
  });
  EXPECT_EQ(clashes, 0);
  EXPECT_EQ(w.traffic->Stats().trafficCollisions, 0u);
  EXPECT_GE(crossings, 80);  // every car crossed a junction every 25 s or sooner
}

// A car standing at a light costs the physics nothing: its body sleeps, and it wakes and
// carries the car on as soon as it drives again.
TEST(TrafficSystemTest, CarsStandingAtALightSleepAndWakeWhenTheyDriveOn) {
  TrafficTestWorld w(test::GridRoads(3, 120.0f, 1, NodeControl::Signal));
  auto options = TrafficTestWorld::Options();
  options.addDistance = 20.0f;
  options.removeDistance = 400.0f;
  w.Start(24, options);
  std::map<std::uint32_t, bool> restedBefore, slept;
  int asleep = 0, restingAwake = 0, movingAsleep = 0, woke = 0, astray = 0;
  w.Run(40.0f, [&] {
    for (const auto& car : w.traffic->Cars()) {
      if (car->crashed) continue;
      const bool before = std::exchange(restedBefore[car->id], car->resting);
      if (car->resting && before) {
        car->body->IsSleeping() ? ++asleep : ++restingAwake;
        slept[car->id] = slept[car->id] || car->body->IsSleeping();
      }
      if (car->speed > 0.5f) {
        if (car->body->IsSleeping()) ++movingAsleep;
        if (glm::length(car->body->Position() - car->position) > 0.01f) ++astray;
        if (slept[car->id]) ++woke, slept[car->id] = false;
      }
    }
  });
  EXPECT_GT(asleep, 500);  // car-steps spent asleep at red lights
  EXPECT_EQ(restingAwake, 0);
  EXPECT_EQ(movingAsleep, 0);
  EXPECT_GT(woke, 5);
  EXPECT_EQ(astray, 0);
  EXPECT_EQ(w.traffic->Stats().trafficCollisions, 0u);
  EXPECT_EQ(w.traffic->Stats().stuck, 0u);
}

// With far bodies refreshed now and then, a car's body lags it only while nothing moving is
// near; within reach of a moving body it is exactly where the car is, every step.
TEST(TrafficSystemTest, FarBodiesLagTheirCarsOnlyWhileNothingMovingIsNear) {
  TrafficTestWorld w(test::GridRoads(3, 120.0f, 1, NodeControl::Signal));
  auto options = TrafficTestWorld::Options();
  options.addDistance = 20.0f;
  options.removeDistance = 400.0f;
  options.farBodySteps = 10;
  w.Start(24, options);
  // Something moving that touches no car: a kinematic box high over the middle junction.
  const glm::vec3 watcher(0.0f, 6.0f, 0.0f);
  test::AddBox(w.World(), BodyType::Kinematic, watcher, glm::vec3(1.0f), 1.0f, 5);
  int nearSteps = 0, nearAstray = 0, farSteps = 0, farLagging = 0, farTooFar = 0;
  w.Run(30.0f, [&] {
    for (const auto& car : w.traffic->Cars()) {
      const float off = glm::length(car->body->Position() - car->position);
      const float distance = FlatDistance(car->position, watcher);
      if (distance < options.farReach) {
        ++nearSteps;
        if (off > 0.01f) ++nearAstray;
      } else if (distance > options.farReach + 10.0f) {
        ++farSteps;
        if (off > 0.01f) ++farLagging;
        if (off > 12.0f * 1.06f * 0.02f * 10.0f + 0.01f) ++farTooFar;  // ten steps at the top speed
      }
    }
  });
  EXPECT_GT(nearSteps, 200);
  EXPECT_EQ(nearAstray, 0);
  EXPECT_GT(farLagging, farSteps / 3);
  EXPECT_EQ(farTooFar, 0);
  EXPECT_EQ(w.traffic->Stats().trafficCollisions, 0u);
  EXPECT_EQ(w.traffic->Stats().stuck, 0u);
}

INSTANTIATE_TEST_SUITE_P(Controls, TrafficYieldTest, ::testing::Values(NodeControl::Priority, NodeControl::Signal),
                         [](const auto& info) { return info.param == NodeControl::Signal ? "Signal" : "Priority"; });

TEST(TrafficSystemTest, AHitCarBecomesAPhysicalBodyAndStopsOnTheRoad) {
  TrafficTestWorld w(test::GridRoads(3, 150.0f, 1, NodeControl::Priority));
  auto options = TrafficTestWorld::Options();
  options.obstacleMask = 0;  // blind to the box, so it runs into it
  options.addDistance = 10.0f;
  w.Start(1, options);
  w.Run(0.2f);
  ASSERT_EQ(w.traffic->Cars().size(), 1u);
  TrafficCar& car = *w.traffic->Cars().front();
  const glm::vec3 heading = car.rotation * glm::vec3(0, 0, 1);
  test::AddBox(w.World(), BodyType::Dynamic, car.position + heading * 9.0f + glm::vec3(0, 0.6f, 0), {1.2f, 1.2f, 1.2f},
               300.0f, test::kObstacleLayer);
  w.Run(1.5f);
  ASSERT_TRUE(car.crashed);
  EXPECT_FALSE(car.body->IsKinematic());
  EXPECT_EQ(w.traffic->Stats().crashes, 1u);
  w.Run(4.0f);
  EXPECT_LT(glm::length(car.body->Velocity()), 0.3f);
  EXPECT_NEAR(car.body->Position().y, 0.0f, 0.08f);
  EXPECT_GT((car.body->Rotation() * glm::vec3(0, 1, 0)).y, 0.95f);  // still on its wheels

  // Once nobody looks, the wreck is towed away and its lane is free again.
  w.traffic->SetViewTest([](const glm::vec3&, float) { return false; });
  const std::uint32_t wreck = car.id;
  w.Run(4.0f);  // past the eight seconds a wreck may stand
  for (const auto& c : w.traffic->Cars()) EXPECT_NE(c->id, wreck);
  EXPECT_EQ(w.traffic->Stats().removedWrecks, 1u);
}

TEST(TrafficSystemTest, CarsBrakeForAStoppedObstacleAndPassItOnAFreeLane) {
  TrafficTestWorld w(test::GridRoads(2, 400.0f, 2, NodeControl::Priority));
  auto options = TrafficTestWorld::Options();
  options.addDistance = 10.0f;
  options.removeDistance = 600.0f;
  w.Start(12, options);
  w.Run(1.0f);
  // A wreck on the kerb lane of the first car's road, 40 m ahead of it.
  const TrafficCar& first = *w.traffic->Cars().front();
  const LaneGraph& graph = w.traffic->Graph();
  const int kerbLane = graph.Path(first.path).right >= 0 ? graph.Path(first.path).right : first.path;
  const float s = std::min(first.s + 40.0f, graph.Path(kerbLane).length - 45.0f);
  test::AddBox(w.World(), BodyType::Kinematic, graph.PointAt(kerbLane, s) + glm::vec3(0, 0.8f, 0), {1.8f, 1.6f, 4.2f},
               1.0f, test::kObstacleLayer);
  w.Run(60.0f);
  EXPECT_EQ(w.traffic->Stats().crashes, 0u);
  EXPECT_GT(w.traffic->Stats().laneChanges, 0u);
  EXPECT_EQ(w.traffic->Stats().trafficCollisions, 0u);
}

}  // namespace
}  // namespace engine
