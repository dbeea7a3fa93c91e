#include "game/camera/CameraController.hpp"

#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/camera/CameraDistanceRaycaster.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"
#include "game/scenarios/TestGround.hpp"

namespace {

class Orbit : public game::IRotationControl {
 public:
  bool rotating = false;
  glm::vec2 delta{0};
  bool IsRotatingNow() const override { return rotating; }
  glm::vec2 Delta() const override { return delta; }
};

class CameraControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    auto& runtime = engine::Runtime::Get();
    runtime.SetHeadless(true);
    scene = &runtime.ActiveScene();
    game::TestGround::Build(*scene);
    car = game::TestGround::SpawnCar(*scene, 1, {0, 0.3f, 0});
    ASSERT_NE(car, nullptr);
    car->MovementControl = &driver;
    car->RotationControl = &orbit;
    rig = engine::Resources::Instantiate("Camera/P_CameraRig", *scene)->GetComponent<game::CameraController>();
    ASSERT_NE(rig, nullptr);
    game::CameraController::SavePresetIndex = [this](int i) { saved = i; };
    rig->Initialize(*car);
    Run(1.0);
  }
  void TearDown() override {
    game::CameraController::SavePresetIndex = [](int) {};
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
  }
  void Run(double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) engine::Runtime::Get().Frame(1.0 / 60);
  }
  engine::Scene* scene = nullptr;
  game::CarController* car = nullptr;
  game::CameraController* rig = nullptr;
  game::ScriptedDriver driver;
  Orbit orbit;
  int saved = -1;
};

TEST(CameraSlideTest, TheCameraSwingsWithASlideAndTurnsBehindPastNinetyDegrees) {
  const std::pair<float, float> cases[] = {{0, 0}, {45, 22.5f}, {-45, -22.5f}, {90, 45}, {135, 67.5f + 0.5f * 67.5f}, {180, 180}};
  for (const auto& [slide, yaw] : cases) EXPECT_FLOAT_EQ(game::CameraController::SlideYaw(slide, 0.5f), yaw) << slide;
}

TEST_F(CameraControllerTest, ReversingTurnsTheChaseCameraAround) {
  driver.brakeReverse = 1;  // from rest the brake pedal selects reverse
  Run(2.5);
  ASSERT_LT(car->CurrentGear(), 0);
  ASSERT_GT(car->SpeedInKph(), 0.1f);
  EXPECT_FLOAT_EQ(rig->HorizontalTarget(), 180);
}

TEST_F(CameraControllerTest, DraggingOrbitsWithinThePitchLimitsAndHoldsFiveSeconds) {
  orbit.rotating = true;
  orbit.delta = {30, -100};  // dragging down pitches up, to the 40° limit
  Run(0.1);
  EXPECT_FLOAT_EQ(rig->VerticalTarget(), 40);
  EXPECT_GT(rig->HorizontalTarget(), 30);
  orbit.rotating = false;
  Run(4.5);
  EXPECT_TRUE(rig->CameraWasRotatedManually());
  Run(1.0);
  EXPECT_FALSE(rig->CameraWasRotatedManually());
  EXPECT_FLOAT_EQ(rig->VerticalTarget(), 0);
  orbit.rotating = true;
  orbit.delta = {5, 0};
  Run(1.0 / 60);
  EXPECT_FLOAT_EQ(rig->HorizontalTarget(), 5);  // a new drag after the hold starts from 0
}

TEST_F(CameraControllerTest, CyclingPastTheLastPresetWrapsAndIsSaved) {
  const int count = int(rig->CameraPresets.size());
  ASSERT_GE(count, 3);
  EXPECT_EQ(rig->ActivePresetIndex(), 0);
  rig->SetNextCamera();
  EXPECT_EQ(saved, 1);
  // The test car has no driver's eye point: the first-person preset is skipped.
  rig->SetNextCamera();
  EXPECT_EQ(rig->ActivePresetIndex(), 0);
  EXPECT_EQ(saved, 0);
}

TEST_F(CameraControllerTest, AWallBehindPullsTheCameraInAndLetsItBack) {
  auto* raycaster = rig->GetComponent<game::CameraDistanceRaycaster>();
  ASSERT_NE(raycaster, nullptr);
  raycaster->_castType = game::CastType::Ray;
  const float preferred = raycaster->PreferredDistance();
  ASSERT_GT(preferred, 4);
  // A wall across the view, 3 m back along the cast.
  engine::Transform& start = raycaster->_startRaycastPoint->GetTransform();
  const glm::vec3 back = glm::normalize(raycaster->_target->GetTransform().Position() - start.Position());
  auto* wall = scene->CreateObject("Wall");
  wall->GetTransform().SetPosition(start.Position() + back * 3.0f);
  wall->GetTransform().LookAt(start.Position());
  wall->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 0.2f});
  engine::Runtime::Get().Frame(1.0 / 60);
  Run(0.1);
  EXPECT_NEAR(raycaster->CurrentDistance(), 3.0f - 0.1f - 0.1f, 0.15f);  // the wall's half thickness and the margin
  engine::Destroy(wall);
  Run(0.05);
  EXPECT_LT(raycaster->CurrentDistance(), preferred - 0.5f);  // returns more slowly than it came in
  Run(1.0);
  EXPECT_NEAR(raycaster->CurrentDistance(), preferred, 0.05f);
}

}  // namespace
