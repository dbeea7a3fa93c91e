// How whole cars behave: parking, stopping, shifting, ABS steering, drifting.
#include <cmath>

#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

using CarBehaviourTest = CarTestRig;

TEST_F(CarBehaviourTest, ParkedCarSettlesOnItsSuspensionAndDoesNotCreep) {
  game::CarController& car = Spawn();
  Run(3.0f);
  for (const auto& wheel : car.Wheels) {
    EXPECT_TRUE(wheel->IsGrounded());
    EXPECT_GT(wheel->SuspensionPos(), 0.2f);  // sitting on its springs, neither hanging nor bottomed out
    EXPECT_LT(wheel->SuspensionPos(), 0.9f);
  }
  EXPECT_EQ(car.CurrentGear(), 0);
  const glm::vec3 parked = car.GetTransform().Position();
  Run(5.0f);
  EXPECT_LT(glm::length(car.GetTransform().Position() - parked), 0.01f);
  EXPECT_LT(car.SpeedInMps(), 0.01f);
}

TEST_F(CarBehaviourTest, BrakedFromSpeedStopsAndStays) {
  game::CarController& car = Spawn();
  Run(1.0f);
  driver.acceleration = 1;
  ASSERT_TRUE(RunUntil([&] { return car.SpeedInKph() > 80; }, 30));
  driver.Release();
  driver.brakeReverse = 1;
  ASSERT_TRUE(RunUntil([&] { return car.SpeedInMps() < 0.05f; }, 10));
  // Hold the car on the handbrake while the body rocks back from the dive
  // (the tyres have no rolling resistance to soak that up), then let go of
  // everything: no reverse, no roll.
  driver.Release();
  driver.handBrake = true;
  Run(0.5f);
  driver.Release();
  Run(0.5f);
  const glm::vec3 stopped = car.GetTransform().Position();
  Run(3.0f);
  EXPECT_LT(glm::length(car.GetTransform().Position() - stopped), 0.02f);
  EXPECT_EQ(car.CurrentGear(), 0);
}

// Every catalog car, the rear-drive ones with wheelspin in the low gears too.
TEST_F(CarBehaviourTest, FullThrottleShiftsUpThroughEveryGearWithoutHunting) {
  for (const int id : CatalogCarIds()) {
    SCOPED_TRACE(testing::Message() << "car " << id);
    driver.Release();
    game::CarController& car = Spawn(id);
    Run(1.0f);
    std::vector<int> gears;
    auto token = car.OnChangeGearAction.Subscribe([&](int gear) { gears.push_back(gear); });
    driver.acceleration = 1;
    const int top = car.ForwardGears();
    RunUntil([&] { return car.CurrentGear() == top; }, 60);
    std::vector<int> expected;
    for (int g = 1; g <= top; ++g) expected.push_back(g);
    EXPECT_EQ(gears, expected);  // 1, 2, ... top: never a down-shift on the way
    Run(5.0f);
    EXPECT_EQ(car.CurrentGear(), top);
    token.Reset();
    Destroy(car.GetGameObject());
    Run(0.02f);
  }
}

TEST_F(CarBehaviourTest, HardBrakingWithAbsStillTurnsTheCar) {
  auto brakeAndSteer = [&](bool abs) {
    game::CarController& car = Spawn(2, {abs ? -200.0f : 200.0f, 0.2f, -1200.0f});
    car.EnableAbs(abs);
    Run(1.0f);
    driver.Release();
    driver.acceleration = 1;
    EXPECT_TRUE(RunUntil([&] { return car.SpeedInKph() > 90; }, 30));
    const float yawBefore = YawDegrees();
    driver.Release();
    driver.brakeReverse = 1;
    driver.horizontal = 1;
    RunUntil([&] { return car.SpeedInMps() < 1; }, 10);
    float turned = std::fmod(YawDegrees() - yawBefore + 540.0f, 360.0f) - 180.0f;
    Destroy(car.GetGameObject());
    Run(0.02f);
    return turned;
  };
  const float withAbs = brakeAndSteer(true);
  const float locked = brakeAndSteer(false);
  EXPECT_GT(withAbs, 10.0f);  // turned right while braking
  EXPECT_GT(withAbs, locked + 5.0f);
}

// Front, rear and all-wheel drive alike.
TEST_F(CarBehaviourTest, EspOffAndAHandbrakeTurnGiveADrift) {
  for (const int id : CatalogCarIds()) {
    SCOPED_TRACE(testing::Message() << "car " << id);
    driver.Release();
    game::CarController& car = Spawn(id);
    car.EnableEsp(false);
    Run(1.0f);
    driver.acceleration = 1;
    ASSERT_TRUE(RunUntil([&] { return car.SpeedInKph() > 70; }, 30));
    float t = 0, streak = 0, longest = 0;
    Run(6.0f, [&] {
      t += engine::Time::FixedDeltaTime;
      driver.handBrake = t < 0.6f;
      driver.acceleration = t < 0.6f ? 0.0f : 0.8f;
      driver.horizontal = t < 0.6f ? 1.0f : -0.3f;
      streak = car.IsDriftNow() ? streak + engine::Time::FixedDeltaTime : 0;
      longest = std::max(longest, streak);
    });
    EXPECT_GT(longest, 1.0f);
    Destroy(car.GetGameObject());
    Run(0.02f);
  }
}

}  // namespace
}  // namespace vehicle_test
