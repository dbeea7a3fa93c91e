#include "game/camera/CameraController.hpp"

#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "game/foundation/Layers.hpp"
#include "game/vehicle/DetachableObject.hpp"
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
    car->GetGameObject()->SetLayerRecursively(game::Layers::PlayerCar);  // as the gameplay scene does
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
  // The chase views, then the hood and the bumper; the test car has no driver's
  // eye point, so the first-person preset (the last) is skipped.
  for (int i = 1; i < count - 1; ++i) {
    rig->SetNextCamera();
    EXPECT_EQ(saved, i);
    EXPECT_FALSE(rig->ActivePreset()->IsFirstPerson);
  }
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

// A building across the road and the car driven into it: the camera must
// come back behind and above the car, outside the building, with the car
// framed above the bottom fifth of the screen where the dashboard sits.
TEST_F(CameraControllerTest, AfterACrashTheChaseCameraComesBackBehindTheCar) {
  auto* raycaster = rig->GetComponent<game::CameraDistanceRaycaster>();
  ASSERT_NE(raycaster, nullptr);
  const float preferred = raycaster->PreferredDistance();
  auto* building = scene->CreateObject("Building");
  building->SetLayer(game::Layers::Buildings);
  building->GetTransform().SetPosition({0, 10, 45});
  building->AddComponent<engine::BoxCollider>()->SetSize({40, 20, 10});
  // The rear bumper hangs loose from an earlier knock (or lies on the road
  // behind when it tears off), right in the camera's line.
  game::DetachableObject* bumper = nullptr;
  for (auto* panel : car->GetComponentsInChildren<game::DetachableObject>())
    if (panel->GetGameObject()->Name() == "BumperRear") bumper = panel;
  ASSERT_NE(bumper, nullptr);
  bumper->SetAsLoose();
  ASSERT_TRUE(bumper->IsLoose());
  driver.acceleration = 1;
  float impactKph = 0;
  for (int i = 0; i < 60 * 12 && impactKph == 0; ++i) {
    const float before = car->SpeedInKph();
    engine::Runtime::Get().Frame(1.0 / 60);
    if (before > 30 && car->SpeedInKph() < before * 0.6f) impactKph = before;
  }
  ASSERT_GT(impactKph, 40) << "the car never hit the building";
  driver.acceleration = 0;
  Run(4.0);
  EXPECT_GT(raycaster->CurrentDistance(), preferred * 0.9f) << "the camera stays pulled in after the crash";
  const glm::vec3 eye = rig->PlayerCamera()->GetTransform().Position();
  const glm::vec3 centre = rig->TargetPoint();
  EXPECT_GT(eye.y - centre.y, 1.2f) << "the camera sank to the car's roof";
  EXPECT_LT(glm::dot(eye - centre, car->GetTransform().Forward()), -3.0f) << "the camera is not behind the car";
  engine::QueryFilter solid;
  solid.layerMask = engine::LayerMask::Bit(game::Layers::Buildings);
  EXPECT_TRUE(engine::PhysicsWorld::Of(*scene).OverlapSphere(eye, 0.15f, solid).empty()) << "the camera is inside the building";

  const auto* camera = rig->PlayerCamera()->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 half = car->Bounds().halfExtents;
  float lowest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
    const glm::vec3 world = car->GetTransform().TransformPoint(car->Bounds().center + sign * half);
    lowest = std::max(lowest, camera->WorldToScreenPoint(world, 1280, 720).y);
  }
  EXPECT_LT(lowest, 720 * 0.8f) << "the car is under the dashboard";
}

}  // namespace
