// The race bot on a real car on the proving ground: it drives its path, and
// when held in place it backs out, then resets itself.
#include <glm/geometric.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "game/ai/AIConfigs.hpp"
#include "game/ai/AIPath.hpp"
#include "game/ai/RaceAIControl.hpp"
#include "game/vehicle/SafePointResetter.hpp"
#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

class RaceAIControlTest : public CarTestRig {
 protected:
  // A straight open path north from the car's start, 30 m/s all the way.
  game::AIPath& StraightPath(float length) {
    engine::GameObject* object = Scene().CreateObject("Path");
    auto* path = object->AddComponent<game::AIPath>();
    path->LoopedPath = false;
    path->AIConfigAsset = std::make_shared<game::RaceAIConfigAsset>();
    for (float z = 0; z <= length; z += length / 4) {
      engine::GameObject* p = Scene().CreateObject("P", &object->GetTransform());
      p->GetTransform().SetPosition({0, 0, -1200.0f + z});
      path->Waypoints.push_back({p, 2, 2, 30});
    }
    path->Build();
    return *path;
  }

  game::RaceAIControl& AddBot(game::AIPath& path) {
    game::CarController& bot = Spawn();
    auto* ai = bot.GetGameObject()->AddComponent<game::RaceAIControl>();
    ai->Initialize(&path);
    return *ai;
  }
};

TEST_F(RaceAIControlTest, ReleasedBotDrivesItsPathAndStopsAtTheEnd) {
  game::AIPath& path = StraightPath(400);
  game::RaceAIControl& ai = AddBot(path);
  Run(1.0f);
  EXPECT_LT(car->SpeedInMps(), 0.5f) << "blocked until released";
  ai.SetBlockedControl(false);
  Run(0.1f);
  EXPECT_EQ(ai.Acceleration(), 1.0f) << "a standing car with a clear road gets full throttle";
  ASSERT_TRUE(RunUntil([&] { return ai.Finished(); }, 60))
      << "at z " << car->GetTransform().Position().z << ", progress " << ai.ProgressDistance << " of "
      << path.Length() << ", " << car->SpeedInKph() << " km/h";
  Run(0.04f);
  EXPECT_TRUE(ai.HandBrake());
  EXPECT_EQ(ai.Vertical(), 0.0f);
  // It stayed on the line all the way.
  EXPECT_LT(std::abs(car->GetTransform().Position().x), 3.0f);
  EXPECT_GT(car->GetTransform().Position().z, -1200.0f + 380.0f);
}

TEST_F(RaceAIControlTest, HeldBotBacksOutThenResetsWhenStuckAgain) {
  game::AIPath& path = StraightPath(400);
  game::RaceAIControl& ai = AddBot(path);
  game::SafePointResetter resetter(*car);
  ai.Resetter = &resetter;
  ai.SetBlockedControl(false);
  Run(3.0f);
  const glm::vec3 ahead = car->GetTransform().Position();
  // Held in place (as against a wall): wants to go, does not move.
  car->SetBlockedControl(true);
  car->RB()->SetVelocity(glm::vec3(0));
  ASSERT_TRUE(RunUntil([&] { return ai.IsReversing(); }, 10)) << "no reverse after being stuck";
  EXPECT_GT(ai.BrakeReverse(), 0.1f);
  EXPECT_EQ(ai.Acceleration(), 0.0f);
  EXPECT_EQ(ai.ReverseCount(), 1);
  // The reverse lasts its two seconds; stuck again within six, the bot is reset.
  ASSERT_TRUE(RunUntil([&] { return ai.ResetCount() > 0; }, 8)) << "no reset after the second stall";
  EXPECT_EQ(ai.ReverseCount(), 1);
  EXPECT_LT(glm::distance(car->GetTransform().Position(), resetter.ResetPosition()), 1.5f);
  (void)ahead;
}

}  // namespace
}  // namespace vehicle_test
