#include "engine/physics/WheelCollider.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/physics/TestCar.hpp"

namespace engine {
namespace {

using test::RunSeconds;
using test::TestCar;

class WheelColliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Runtime::Get().SetHeadless(true);
    ground = test::MakeGround(scene());
  }
  void TearDown() override { Runtime::Reset(); }
  Scene& scene() { return Runtime::Get().ActiveScene(); }
  MeshCollider* ground = nullptr;
};

TEST_F(WheelColliderTest, ParkedCarSettlesAtSpringLawCompressionAndStays) {
  TestCar car(scene(), {0.3f, 0.6f, 0.4f});
  RunSeconds(3.0f);
  // Each wheel carries a quarter: x = (1 - target) * d + m g / (4 k).
  const float load = TestCar::kMass * 9.81f / 4.0f;
  const float expected = (0.5f * 0.3f + load / 35000.0f) / 0.3f;
  for (auto* w : car.wheels) {
    ASSERT_TRUE(w->IsGrounded());
    EXPECT_NEAR(w->Compression(), expected, 0.01f);
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, load, 0.03f * load);
    EXPECT_EQ(hit.collider, ground);  // the ground, not the car the cast starts in
    EXPECT_EQ(hit.layer, test::kGroundLayer);
    EXPECT_NEAR(std::abs(hit.forwardSlip), 0.0f, 0.01f);
    EXPECT_NEAR(std::abs(hit.sidewaysSlip), 0.0f, 0.01f);
  }
  const glm::vec3 parked = car.body->Position();
  RunSeconds(2.0f);
  EXPECT_LT(glm::length(car.body->Position() - parked), 0.002f);  // no creep
}

TEST_F(WheelColliderTest, MotorTorqueAcceleratesAndFreeRollingHasNoForwardSlip) {
  TestCar car(scene(), {0, 0.6f, -150.0f});
  RunSeconds(1.0f);
  car.Drive(400.0f);
  RunSeconds(3.0f);
  const float speed = car.ForwardSpeed();
  // 800 N*m through 0.34 m wheels is about 2350 N: about 1.9 m/s^2 on 1200 kg.
  EXPECT_GT(speed, 4.5f);
  EXPECT_LT(speed, 6.5f);
  EXPECT_NEAR(car.body->Velocity().x, 0.0f, 0.05f);  // straight on

  car.Drive(0.0f);
  RunSeconds(0.5f);
  for (auto* w : car.wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_LT(std::abs(hit.forwardSlip), 0.02f);
    // Rolling: rpm matches the ground speed.
    const float rollingRpm = car.ForwardSpeed() / (2.0f * 3.14159265f * 0.34f) * 60.0f;
    EXPECT_NEAR(w->Rpm(), rollingRpm, 0.02f * rollingRpm);
  }
}

TEST_F(WheelColliderTest, WheelspinShowsAsForwardSlip) {
  TestCar car(scene(), {0, 0.6f, -150.0f});
  RunSeconds(1.0f);
  car.Drive(5000.0f);  // far beyond what the tyres can put down
  RunSeconds(0.5f);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, car.wheels[2]->ForwardFriction().asymptoteSlip);
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_LT(std::abs(hit.forwardSlip), 0.05f);  // the undriven front wheels just roll
}

TEST_F(WheelColliderTest, BrakeTorqueStopsTheCarAndHoldsIt) {
  TestCar car(scene(), {0, 0.6f, -150.0f});
  RunSeconds(1.0f);
  car.body->SetVelocity({0, 0, 20.0f});
  for (auto* w : car.wheels) w->SetMotorTorque(0.0f);
  RunSeconds(0.3f);  // the wheels spin up to rolling speed
  const float startZ = car.body->Position().z;
  car.Brake(2500.0f);
  WheelHit hit;
  RunSeconds(0.3f);
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, -0.5f);  // locked: sliding against the ground
  RunSeconds(5.0f);
  EXPECT_LT(car.Speed(), 0.05f);
  const float distance = car.body->Position().z - startZ;
  // Locked tyres slide at 0.5 to 1 g: 20 to 42 m from 20 m/s.
  EXPECT_GT(distance, 18.0f);
  EXPECT_LT(distance, 45.0f);
  const glm::vec3 stopped = car.body->Position();
  RunSeconds(1.0f);
  EXPECT_LT(glm::length(car.body->Position() - stopped), 0.005f);
}

// The car faces up a slope of `grade` (rise over run), its rear wheels held by
// `rearBrake` N*m, the front ones free; returns how far it moved in `seconds`
// once settled. The body is kept awake: the tyres have to hold it, not sleep.
float SlideOnGrade(Scene& scene, float grade, float rearBrake, float seconds) {
  const glm::quat pitch = glm::angleAxis(-std::atan(grade), glm::vec3(1, 0, 0));  // +Z climbs
  test::MakeGround(scene, 400.0f, 40, pitch);
  TestCar car(scene, pitch * glm::vec3(0, 0.62f, 0));
  car.object->GetTransform().SetRotation(pitch);
  car.wheels[2]->SetBrakeTorque(rearBrake);
  car.wheels[3]->SetBrakeTorque(rearBrake);
  auto run = [&](float s) {
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) {
      car.body->WakeUp();
      Runtime::Get().Frame(0.02);
    }
  };
  run(2.0f);
  const glm::vec3 settled = car.body->Position();
  run(seconds);
  return glm::length(car.body->Position() - settled);
}

TEST_F(WheelColliderTest, BrakedWheelsHoldOnSlopesUpToTheirGrip) {
  struct Case {
    float grade, rearBrake, seconds;
    bool holds;
  };
  // A quarter of the car's weight per rear wheel at 30 %: about 850 N of pull,
  // 290 N*m at the brake. Half the weight rests on the rear axle, so a 100 %
  // grade asks more than these tyres' grip (peak 1.0) can give.
  const Case cases[] = {
      {0.05f, 2000.0f, 60.0f, true}, {0.30f, 2000.0f, 60.0f, true},
      {0.30f, 150.0f, 3.0f, false},  // the brake cannot hold what the tyre could
      {1.00f, 5000.0f, 3.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grade " << c.grade << ", brake " << c.rearBrake);
    Runtime::Reset();
    Runtime::Get().SetHeadless(true);
    const float moved = SlideOnGrade(scene(), c.grade, c.rearBrake, c.seconds);
    if (c.holds) {
      EXPECT_LT(moved, 0.01f);
    } else {
      EXPECT_GT(moved, 0.5f);
    }
  }
}

TEST_F(WheelColliderTest, PushedSidewaysReportsSidewaysSlipAndStops) {
  TestCar car(scene(), {0, 0.6f, 0});
  RunSeconds(2.0f);
  car.body->SetVelocity({4.0f, 0, 0});  // to the car's right
  RunSeconds(0.1f);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_GT(hit.sidewaysSlip, car.wheels[0]->SidewaysFriction().extremumSlip);
  EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
  RunSeconds(2.0f);
  EXPECT_LT(car.Speed(), 0.05f);
}

TEST_F(WheelColliderTest, SteeredWheelsTurnTheCarAndPoseFollows) {
  TestCar car(scene(), {0, 0.6f, -150.0f});
  RunSeconds(1.0f);
  car.body->SetVelocity({0, 0, 10.0f});
  car.wheels[0]->SetSteerAngle(10.0f);
  car.wheels[1]->SetSteerAngle(10.0f);
  RunSeconds(1.0f);
  EXPECT_GT(car.body->Velocity().x, 1.0f);  // positive steer turns right (+X)
  glm::vec3 position;
  glm::quat rotation;
  car.wheels[0]->GetWorldPose(position, rotation);
  EXPECT_NEAR(position.y, 0.34f, 0.02f);  // wheel centre one radius above the ground
}

TEST_F(WheelColliderTest, WheelWithoutRadiusOrGroundIsNotGrounded) {
  TestCar car(scene(), {0, 5.0f, 0});
  car.wheels[1]->SetRadius(0.0f);
  RunSeconds(0.1f);
  for (auto* w : car.wheels) EXPECT_FALSE(w->IsGrounded());  // still falling
  car.wheels[0]->SetMotorTorque(50.0f);
  RunSeconds(0.5f);
  EXPECT_GT(car.wheels[0]->Rpm(), 10.0f);  // spins freely in the air
  RunSeconds(2.5f);
  EXPECT_TRUE(car.wheels[0]->IsGrounded());
  EXPECT_FALSE(car.wheels[1]->IsGrounded());
  WheelHit hit;
  EXPECT_FALSE(car.wheels[1]->GetGroundHit(hit));
}

TEST(WheelFrictionCurveTest, ShapeAndInverse) {
  const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
  EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.4f), 2.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(-0.4f), 2.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.8f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(5.0f), 1.0f);
  EXPECT_GT(c.Evaluate(0.5f), c.Evaluate(0.7f));
  for (float s : {0.05f, 0.2f, 0.35f}) EXPECT_NEAR(c.SlipFor(c.Evaluate(s)), s, 1e-4f);
}

}  // namespace
}  // namespace engine
