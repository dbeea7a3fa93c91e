// Rules of the drivetrain, wheels and vehicle state on a real car in a real world.
#include <cmath>

#include "engine/core/Resources.hpp"
#include "game/vehicle/AnimationCurve.hpp"
#include "game/vehicle/SurfaceDetector.hpp"
#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

using DrivetrainRulesTest = CarTestRig;

TEST_F(DrivetrainRulesTest, GearTableAndUpgradesScaleTheTorquePerDriveWheel) {
  // Instantiated directly instead of through Spawn, so that the template's values can be read
  // before Init scales them. The local car hides the fixture's member, which stays null in this
  // test.
  engine::GameObject* object = engine::Resources::Instantiate("Cars/P_Car_2", Scene());
  auto* car = object->GetComponent<game::CarController>();
  const float templateTorque = car->Engine.MaxMotorTorque;
  const float firstSideways = car->Wheels[0]->sidewaysStiffness;
  car->Init(game::CarUpgrades{1.2f, 1.1f, 1.05f, 1.1f});
  // The torque upgrades multiply, 1.2 × 1.1 = 1.32, and the result is shared by the two driven
  // wheels. Sideways stiffness is scaled by 1.05 × 1.1 = 1.155 in the same way.
  EXPECT_NEAR(car->MaxMotorTorquePerWheel(), 1.32f * templateTorque / 2.0f, 1e-3f);  // front-wheel drive
  EXPECT_NEAR(car->Wheels[0]->sidewaysStiffness, firstSideways * 1.05f * 1.1f, 1e-5f);
  // Ratios carry the direction in their sign: reverse is negative, neutral is zero, and forward
  // gear n reads entry n - 1 of the table.
  EXPECT_FLOAT_EQ(car->Ratio(-1), -car->Gearbox.ReversGearRatio * car->Gearbox.MainRatio);
  EXPECT_FLOAT_EQ(car->Ratio(0), 0.0f);
  EXPECT_FLOAT_EQ(car->Ratio(1), car->Gearbox.GearsRatio[0] * car->Gearbox.MainRatio);
}

TEST_F(DrivetrainRulesTest, BrakeInNeutralSelectsReverseWhereThePedalsSwap) {
  game::CarController& car = Spawn();
  Run(1.0f);
  ASSERT_EQ(car.CurrentGear(), 0);
  driver.brakeReverse = 1;
  Run(0.1f);
  EXPECT_EQ(car.CurrentGear(), -1);
  EXPECT_FLOAT_EQ(car.CurrentAcceleration(), 1.0f);  // the brake pedal drives backwards
  Run(2.0f);
  EXPECT_EQ(car.VehicleDirection(), -1);
  // Moving backwards puts the velocity about 180 degrees from the nose. That large angle must not
  // be taken for a drift.
  EXPECT_GT(std::abs(car.VelocityAngle()), 170.0f);
  EXPECT_FALSE(car.IsDriftNow());
  driver.Release();
  driver.acceleration = 1;  // now the throttle brakes
  Run(0.1f);
  EXPECT_FLOAT_EQ(car.CurrentBrake(), 1.0f);
  EXPECT_FLOAT_EQ(car.CurrentAcceleration(), 0.0f);
}

TEST_F(DrivetrainRulesTest, HandbrakeBrakesOnlyTheHandbrakeWheelsAtFullTorque) {
  game::CarController& car = Spawn();
  Run(1.0f);
  driver.brakeReverse = 1;
  driver.handBrake = true;
  // Brake torque closes 4% of its gap per step, so the wait has to be long: after 150 steps about
  // 0.2% is left, within the 1% tolerance below.
  Run(3.0f);
  for (const auto& wheel : car.Wheels) {
    const float expected = wheel->HandBrakeWheel ? wheel->MaxBrakeTorque : 0.0f;
    EXPECT_NEAR(wheel->Collider()->BrakeTorque(), expected, 0.01f * wheel->MaxBrakeTorque + 1e-3f);
  }
}

TEST_F(DrivetrainRulesTest, BrakesRampInAndReleaseAtOnce) {
  game::CarController& car = Spawn();
  Run(1.0f);
  game::Wheel& wheel = *car.Wheels[0];
  wheel.SetBrakeTorque(1.0f);
  // Stepping the wheel by hand runs exactly one update, with no frame in between in which the car
  // could set the brake torque from the driver's pedals.
  wheel.FixedUpdate();
  EXPECT_NEAR(wheel.Collider()->BrakeTorque(), wheel.MaxBrakeTorque * 0.04f, 1e-2f);  // 2 x 0.02 of the gap
  wheel.SetBrakeTorque(0.0f);
  wheel.FixedUpdate();
  EXPECT_FLOAT_EQ(wheel.Collider()->BrakeTorque(), 0.0f);
}

TEST_F(DrivetrainRulesTest, TyreModesAndSurfacesSetTheFrictionStiffness) {
  game::CarController& car = Spawn();
  Run(1.0f);
  game::Wheel& wheel = *car.Wheels[2];
  const float configured = wheel.forwardStiffness;
  // Switched off, the tyres use fixed values, 1.0 forward and 0.5 sideways, whatever the wheel is
  // configured with. Switched on again, the configured stiffness returns, and the surface factor
  // multiplies it.
  car.SwitchStiffness(false);
  wheel.FixedUpdate();
  EXPECT_FLOAT_EQ(wheel.Collider()->ForwardFriction().stiffness, 1.0f);
  EXPECT_NEAR(wheel.Collider()->SidewaysFriction().stiffness, 0.5f, 1e-3f);
  car.SwitchStiffness(true);
  game::SurfaceConfig grass;
  // The config is matched by layer, so it must name the layer of the ground the car stands on.
  grass.Layer = game::TestGround::kGroundLayer;
  grass.Stiffness = 0.7f;
  game::SurfaceDetector::Instance()->SetConfigs({grass});
  Run(0.1f);
  EXPECT_NEAR(wheel.Collider()->ForwardFriction().stiffness, 0.7f * configured, 1e-4f);
}

TEST_F(DrivetrainRulesTest, EspSwitchRestoresTheCarsOwnSteeringAndTyres) {
  game::CarController& car = Spawn();
  // The car's own values are saved first, because switching ESP off overwrites them with the drift
  // settings. The friction is copied by value, so the switch cannot change the saved one.
  const float maxAngle = car.Steer.MaxSteerAngle;
  const float tcs = car.Steer.TCS;
  const auto rearSideways = car.Wheels[2]->Collider()->SidewaysFriction();
  car.EnableEsp(false);
  EXPECT_FLOAT_EQ(car.Steer.MaxSteerAngle, 40.0f);  // CarSettings/Main/Drift
  EXPECT_FLOAT_EQ(car.Wheels[2]->Collider()->SidewaysFriction().extremumValue, 0.72f);  // RearDrift
  car.EnableEsp(true);
  EXPECT_FLOAT_EQ(car.Steer.MaxSteerAngle, maxAngle);
  EXPECT_FLOAT_EQ(car.Steer.TCS, tcs);
  EXPECT_FLOAT_EQ(car.Wheels[2]->Collider()->SidewaysFriction().extremumValue, rearSideways.extremumValue);
}

TEST_F(DrivetrainRulesTest, ResetToRoadPutsTheCarLevelAMetreUp) {
  game::CarController& car = Spawn();
  driver.acceleration = 1;
  Run(2.0f);
  // Of the given rotation only the 90 degree yaw survives; the 30 degree pitch is dropped so the
  // car stands level. Speed, gear and engine revs are checked with no step in between, so the
  // reset itself must clear them.
  car.ResetToRoad({10, 0, 20}, engine::QuatFromEuler({30, 90, 0}));
  EXPECT_EQ(car.CurrentGear(), 0);
  EXPECT_FLOAT_EQ(car.EngineRPM(), car.MinRPM());
  EXPECT_NEAR(glm::length(car.RB()->Velocity()), 0.0f, 1e-5f);
  const glm::vec3 euler = engine::EulerFromQuat(car.GetTransform().Rotation());
  EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
  EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
  EXPECT_NEAR(car.GetTransform().Position().y, 1.0f, 1e-4f);
}

TEST(VehicleAngleTest, SignedAngleIsPositiveToTheRightOfTheNose) {
  using game::VehicleController;
  EXPECT_NEAR(VehicleController::SignedHorizontalAngle({0, 0, 1}, {1, 0, 1}), 45.0f, 1e-4f);
  EXPECT_NEAR(VehicleController::SignedHorizontalAngle({0, 0, 1}, {-1, 0, 1}), -45.0f, 1e-4f);
  // Straight back may come out as 180 or -180, so only the size is compared.
  EXPECT_NEAR(std::abs(VehicleController::SignedHorizontalAngle({0, 0, 1}, {0, 0, -1})), 180.0f, 1e-4f);
  EXPECT_EQ(VehicleController::SignedHorizontalAngle({0, 0, 1}, {0, 5, 0}), 0.0f);  // straight up: no angle
}

TEST(AnimationCurveTest, LinearBetweenKeysAndFlatBeyond) {
  // The keys are given out of order on purpose and must be sorted by time: (0, 0), (2, 1), (4,
  // 0.5). At 3, halfway between the last two, the value is 1 - 0.25 = 0.75. Before the first key
  // and after the last, the end values hold, and a curve without keys gives 0.
  const game::AnimationCurve curve{{2, 1}, {0, 0}, {4, 0.5f}};
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3), 0.75f);
  EXPECT_FLOAT_EQ(curve.Evaluate(9), 0.5f);
  EXPECT_FLOAT_EQ(game::AnimationCurve{}.Evaluate(1), 0.0f);
}

}  // namespace
}  // namespace vehicle_test
