// A fast car smashes through street furniture; a slow one is stopped by it.
#include "engine/core/Resources.hpp"
#include "game/vehicle/DestroyableObject.hpp"
#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

class BreakableSceneryTest : public CarTestRig {
 protected:
  game::DestroyableObject& PlaceFence(float z) {
    engine::GameObject* fence = engine::Resources::Instantiate("Props/P_Fence", Scene());
    EXPECT_NE(fence, nullptr);
    fence->GetTransform().SetPosition({0, 0, z});
    return *fence->GetComponent<game::DestroyableObject>();
  }
  // Holds the car near `speed` (m/s) with the pedals until `seconds` pass.
  void DriveAt(float speed, float seconds) {
    Run(seconds, [&] {
      const float error = speed - car->SpeedInMps();
      driver.acceleration = std::clamp(error * 0.5f, 0.0f, 1.0f);
      driver.brakeReverse = std::clamp(-error * 0.5f, 0.0f, 1.0f);
    });
  }
};

TEST_F(BreakableSceneryTest, FenceStopsACrawlingCarAndBreaksUnderAFastOne) {
  struct Case {
    float speed;
    bool breaks;
  };
  for (const Case c : {Case{3, false}, Case{6, true}}) {
    SCOPED_TRACE(testing::Message() << c.speed << " m/s");
    driver.Release();
    Spawn(1, {c.speed * 10.0f, 0.2f, -1200.0f});  // a lane of its own
    Run(0.5f);
    const float start = car->GetTransform().Position().z;
    game::DestroyableObject& fence = PlaceFence(start + 25.0f);
    fence.GetTransform().SetPosition({car->GetTransform().Position().x, 0, start + 25.0f});
    DriveAt(c.speed, 14.0f);
    const float passed = car->GetTransform().Position().z - fence.GetTransform().Position().z;
    EXPECT_EQ(fence.IsDestroyed(), c.breaks);
    if (c.breaks)
      EXPECT_GT(passed, 5.0f);  // through and well beyond
    else
      EXPECT_LT(passed, -1.5f);  // held at the fence by its nose
  }
}

}  // namespace
}  // namespace vehicle_test
