// Air time, cars on their roofs, and putting cars back: the flight pay, the
// overturn event, the safe point and the sea.
#include <glm/gtc/quaternion.hpp>

#include "game/race/DeathZoneTrigger.hpp"
#include "game/race/FlightController.hpp"
#include "game/race/PlayerDriving.hpp"
#include "game/vehicle/IResetter.hpp"
#include "game/vehicle/SafePointResetter.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace race_test {
namespace {

class AirborneAndResetTest : public RaceFixture {
 protected:
  void Steps(int n) {
    // Each frame lasts exactly one fixed step, so n frames advance the physics by n steps; 50 of
    // them make one second.
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime);
  }
};

// The jump and landing events are raised by hand and the car is moved between them, so the
// distance is exact and no real ramp is needed.
TEST_F(AirborneAndResetTest, FlightsPayHalfACoinPerMetreFromTwentyMetres) {
  Steps(5);
  game::FlightController& flight = game::PlayerDriving::Of(*car)->Flight();
  game::VehicleEvents& events = car->GetVehicleEvents();
  struct Case {
    float metres;
    int pays;
  };
  // 19 m is under the limit and pays nothing, 30 m pays 15, and 41 m would be 20.5 and is rounded
  // down to 20.
  for (const Case c : {Case{19, 0}, Case{30, 15}, Case{41, 20}}) {
    // Read anew for each case, because the pay of earlier flights stays in the balance.
    const int before = Soft();
    events.OnJump();
    car->GetTransform().SetPosition(car->GetTransform().Position() + glm::vec3(0, 0, c.metres));
    Steps(5);  // the distance is sampled every fifth frame
    events.OnLanding(c.metres);
    EXPECT_EQ(Soft() - before, c.pays) << c.metres << " m";
    EXPECT_TRUE(flight.IsGrounded());
  }
}

TEST_F(AirborneAndResetTest, CarOnItsRoofIsDetectedOnceUntilItLands) {
  int roofEvents = 0;
  auto sub = car->GetVehicleEvents().onRoofLanding.Subscribe([&](float) { ++roofEvents; });
  car->RB()->SetPosition({0, 1.2f, -300});
  // Half a turn about the car's long axis points its up vector at the ground; it then drops from
  // 1.2 m onto the roof.
  car->RB()->SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
  Steps(200);
  EXPECT_EQ(roofEvents, 1);
  // Below -0.9 means within about 26 degrees of fully upside down. Without this check, a car that
  // had rolled back onto its wheels could also explain the single event.
  const glm::vec3 up = car->GetTransform().Up();
  EXPECT_LT(up.y, -0.9f) << "the car should still lie on its roof";
}

TEST_F(AirborneAndResetTest, SafePointRefreshesOnlyAtSpeedOnARoad) {
  // Built by the test and advanced by the explicit Step calls after each frame in the loops below.
  game::SafePointResetter resetter(*car);
  const glm::vec3 start = resetter.ResetPosition();
  Steps(50);
  // 40 km/h for 4 s: too slow to count.
  for (int i = 0; i < 200; ++i) {
    // Set again before every frame so that drag and friction cannot lower the speed. At 11.1 m/s
    // the car covers about 44 m in these 4 s, so an unchanged point means the resetter refused it,
    // not that the car stood still.
    car->RB()->SetVelocity({0, 0, 40 / 3.6f});
    engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime);
    resetter.Step(engine::Time::FixedDeltaTime);
  }
  EXPECT_EQ(resetter.ResetPosition(), start);
  // 60 km/h: a new point once 2 s have passed at speed.
  for (int i = 0; i < 110; ++i) {
    // 110 frames are 2.2 s, just past the required two seconds. At 16.7 m/s the car is by then far
    // more than 10 m from the start.
    car->RB()->SetVelocity({0, 0, 60 / 3.6f});
    engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime);
    resetter.Step(engine::Time::FixedDeltaTime);
  }
  EXPECT_GT(glm::distance(resetter.ResetPosition(), start), 10.0f);
}

TEST_F(AirborneAndResetTest, CarDrivenIntoTheSeaIsPutBackOnTheRoad) {
  game::IResetter* resetter = car->Resetter();
  ASSERT_NE(resetter, nullptr);
  // Drive fast along the road so the safe point follows the car.
  for (int i = 0; i < 300; ++i) {
    car->RB()->SetVelocity({0, 0, 80 / 3.6f});
    engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime);
  }
  const glm::vec3 road = car->GetTransform().Position();
  engine::GameObject* sea = Scene().CreateObject("Sea");
  sea->SetLayer(game::Layers::Triggers);
  // The box is 30 m long and centred 60 m ahead, so the water begins 45 m beyond the road point,
  // the limit used in the last check on z.
  sea->GetTransform().SetPosition(road + glm::vec3(0, 0, 60));
  auto* box = sea->AddComponent<engine::BoxCollider>();
  box->SetSize({40, 6, 30});
  // As a trigger it lets the car drive in instead of stopping it like a wall.
  box->SetTrigger(true);
  sea->AddComponent<game::DeathZoneTrigger>();
  int resets = 0;
  auto sub = car->GetVehicleEvents().onReset.Subscribe([&] { ++resets; });
  // Stops at the first reset, otherwise the forced speed would drive the car back into the sea. At
  // 22.2 m/s the edge is reached after about 2 s of the 3 s allowed.
  for (int i = 0; i < 150 && resets == 0; ++i) {
    car->RB()->SetVelocity({0, 0, 80 / 3.6f});
    engine::Runtime::Get().Frame(engine::Time::FixedDeltaTime);
  }
  ASSERT_GE(resets, 1) << "the sea never reset the car";
  Steps(20);
  EXPECT_LT(car->GetTransform().Position().z, road.z + 45) << "the car should be back before the water";
  // The road was driven along x = 0, so this checks that the car is also back on its line.
  EXPECT_LT(std::abs(car->GetTransform().Position().x), 1.0f);
}

}  // namespace
}  // namespace race_test
