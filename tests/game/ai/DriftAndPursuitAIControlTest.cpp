// The drift and police drivers on real cars on the proving ground: a drift
// car slides through the corners of its loop, a police car waits until it
// sees its target, then closes on it and does not let go.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/ai/AIConfigs.hpp"
#include "game/ai/AIPath.hpp"
#include "game/ai/DriftAIControl.hpp"
#include "game/ai/PursuitAIControl.hpp"
#include "game/foundation/Layers.hpp"
#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

class DriftAndPursuitTest : public CarTestRig {
 protected:
  // A square loop with its corners cut, `half` metres each way round `centre`, driven anticlockwise from above.
  game::AIPath& SquareLoop(const glm::vec3& centre, float half, float speedLimit) {
    engine::GameObject* object = Scene().CreateObject("Loop");
    auto* path = object->AddComponent<game::AIPath>();
    path->LoopedPath = true;
    auto asset = std::make_shared<game::DriftAIConfigAsset>();
    asset->AIConfig.MaxSpeed = 24;
    asset->AIConfig.LookAngleSppedFactor = 18;
    path->AIConfigAsset = asset;
    const float cut = 0.25f;
    const glm::vec2 ring[] = {{0, -1}, {0, 1 - cut}, {cut, 1}, {1 - cut, 1}, {1, 1 - cut}, {1, -1 + cut}, {1 - cut, -1}};
    for (const glm::vec2& k : ring) {
      engine::GameObject* p = Scene().CreateObject("P", &object->GetTransform());
      p->GetTransform().SetPosition(centre + glm::vec3((k.x * 2 - 1) * half, 0, k.y * half));
      path->Waypoints.push_back({p, 2, 2, speedLimit});
    }
    path->Build();
    return *path;
  }

  game::PursuitAIControl& AddPursuer(game::CarController& police, game::CarController& target,
                                     std::shared_ptr<const game::PursuitAIConfigAsset> asset) {
    auto* ai = police.GetGameObject()->AddComponent<game::PursuitAIControl>();
    ai->AIConfigAsset = std::move(asset);
    ai->TargetRB = target.RB();
    return *ai;
  }

  static void Wall(engine::Scene& scene, const glm::vec3& at, const glm::vec3& size) {
    engine::GameObject* o = scene.CreateObject("Wall");
    o->SetLayer(game::Layers::Buildings);
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
  }

  float Distance(const game::CarController& a, const game::CarController& b) const {
    return glm::distance(a.GetTransform().Position(), b.GetTransform().Position());
  }
};

TEST_F(DriftAndPursuitTest, DriftCarSlidesThroughTheCornersAndKeepsToItsLoop) {
  const glm::vec3 start{0, 0.2f, -1200.0f};
  game::AIPath& loop = SquareLoop(start + glm::vec3(45, 0, 0), 45, 24);
  Spawn();
  car->EnableEsp(false);  // drift cars drive without the stability help, as in the city
  auto* ai = car->GetGameObject()->AddComponent<game::DriftAIControl>();
  ai->Path = &loop;
  float longestSlide = 0, slide = 0, farthest = 0;
  int handBrakeSteps = 0;
  Run(40.0f, [&] {
    const float angle = std::abs(car->VelocityAngle());
    slide = angle > 12 && car->SpeedInMps() > 4 ? slide + engine::Time::FixedDeltaTime : 0;
    longestSlide = std::max(longestSlide, slide);
    handBrakeSteps += ai->HandBrake() ? 1 : 0;
    farthest = std::max(farthest, glm::distance(car->GetTransform().Position(), ai->ProgressPoint.Position));
  });
  EXPECT_GT(handBrakeSteps, 10) << "the handbrake throws it into the corners";
  EXPECT_GT(longestSlide, 0.5f) << "a slide of more than 12 degrees held for half a second";
  EXPECT_GT(ai->ProgressDistance, loop.Length() * 1.4f) << "laps at a steady pace";
  EXPECT_LT(farthest, 12.0f) << "it never leaves its line by much";
  EXPECT_EQ(ai->Stuck.ResetCount, 0);
}

TEST_F(DriftAndPursuitTest, PoliceWaitsUntilItSeesTheTargetThenClosesAndNeverLetsGo) {
  Spawn();  // the police car, facing +z
  game::CarController* target = game::TestGround::SpawnCar(Scene(), 1, {0, 0.2f, -1100.0f});
  ASSERT_NE(target, nullptr);
  game::ScriptedDriver runner;
  target->MovementControl = &runner;
  auto asset = std::make_shared<game::PursuitAIConfigAsset>();
  asset->AIConfig.MaxSpeed = 40;
  asset->AIConfig.OffsetToTargetPoint = 0.3f;
  asset->AIConfig.SpeedFactorToTargetPoint = 0.1f;
  asset->AIConfig.OffsetTurnPrediction = 0.8f;
  asset->AIConfig.SpeedFactorToTurnPrediction = 0.2f;
  game::PursuitAIControl& police = AddPursuer(*car, *target, asset);

  // 100 m ahead in plain sight: parked until the first sight ray, which comes within 5 s.
  Run(0.1f);
  EXPECT_FALSE(police.InPursuit);
  EXPECT_TRUE(police.HandBrake());
  EXPECT_EQ(police.Vertical(), 0.0f);
  EXPECT_EQ(police.Horizontal(), 0.0f);
  ASSERT_TRUE(RunUntil([&] { return police.InPursuit; }, 5.1f)) << "not seen at 100 m";
  Run(0.04f);
  EXPECT_FALSE(police.HandBrake());
  EXPECT_GT(police.Acceleration(), 0.5f) << "the chase begins at once";

  // The target drives off at about 15 m/s; the police car catches up.
  float closest = Distance(*car, *target);
  Run(25.0f, [&] {
    runner.acceleration = target->SpeedInMps() < 15 ? 1.0f : 0.0f;
    closest = std::min(closest, Distance(*car, *target));
  });
  EXPECT_LT(closest, 12.0f);

  // Gone far away behind a wall: a chase, once begun, never ends.
  target->RB()->SetPosition(car->GetTransform().Position() + glm::vec3(400, 0.2f, -300));
  Wall(Scene(), car->GetTransform().Position() + glm::vec3(30, 2, 0), {4, 6, 60});
  Run(6.0f);
  EXPECT_TRUE(police.InPursuit);
  EXPECT_FALSE(police.HandBrake());
}

TEST_F(DriftAndPursuitTest, SightRaySeesOnlyAheadAndAWallHidesNothingUpClose) {
  struct Case {
    const char* what;
    glm::vec3 target;  // from the police car, which faces +z
    bool wall;         // between the two
    bool seen;         // after two sight rays
  };
  const Case cases[] = {
      {"100 m behind in plain sight", {0, 0, -100}, false, false},
      {"100 m ahead behind a wall", {0, 0, 100}, true, false},
      {"25 m behind a wall", {0, 0, 25}, true, true},
      {"25 m behind, out of view", {0, 0, -25}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const glm::vec3 at{0, 0.2f, -1200.0f};
    Spawn(1, at);
    game::CarController* target = game::TestGround::SpawnCar(Scene(), 1, at + c.target);
    ASSERT_NE(target, nullptr);
    game::ScriptedDriver parked;
    parked.handBrake = true;
    target->MovementControl = &parked;
    if (c.wall) Wall(Scene(), at + c.target * 0.5f + glm::vec3(0, 2, 0), {20, 6, 1});
    game::PursuitAIControl& police = AddPursuer(*car, *target, std::make_shared<game::PursuitAIConfigAsset>());
    Run(0.1f);
    EXPECT_EQ(police.InPursuit, std::abs(c.target.z) <= 30) << "at once only within 30 m";
    Run(10.5f);
    EXPECT_EQ(police.InPursuit, c.seen);
  }
}

}  // namespace
}  // namespace vehicle_test
