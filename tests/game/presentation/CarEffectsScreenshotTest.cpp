// A car drifted, crashed and half broken, drawn and looked at: skid marks on
// the road behind it, tyre smoke, engine smoke, a hanging door, lit brake lights.
#include <cstdlib>
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFactory.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/presentation/CarHeadlights.hpp"
#include "game/vehicle/DamageableObject.hpp"
#include "game/vehicle/DetachableObject.hpp"
#include "game/vehicle/SurfaceDetector.hpp"
#include "game/vehicle/VehicleDamageController.hpp"
#include "tests/engine/render/GlTestContext.hpp"
#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

constexpr int kWidth = 960, kHeight = 540;

// Puts a window, a renderer, a visible road and a sun around the car rig, so the simulated scene
// is also drawn.
class CarEffectsScreenshotTest : public CarTestRig {
 protected:
  void SetUp() override {
    CarTestRig::SetUp();
    // A missing context fails the test in CI but only skips it elsewhere. Both macros return from
    // here, so nothing below runs without a context, yet GoogleTest still calls TearDown.
    const bool ci = std::getenv("CI") != nullptr;
    if (!gl.Open(kWidth, kHeight)) {
      if (ci) FAIL() << "no OpenGL context in CI";
      GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    }
    engine::Runtime::Get().SetHeadless(false);
    // The renderer is registered by address and belongs to the fixture, so TearDown has to clear
    // it again.
    engine::RenderWorld::SetRenderer(&gl.renderer);
    auto* ground = Scene().CreateObject("Road")->AddComponent<engine::MeshRenderer>();
    ground->SetStatic(true);
    ground->SetMesh(engine::MeshFactory::Plane(3000, 3000));
    ground->SetMaterial(engine::Material::Colored(engine::Color(0.42f, 0.43f, 0.45f)));
    auto* sun = Scene().CreateObject("Sun")->AddComponent<engine::Light>();
    sun->Kind = engine::LightKind::Directional;
    sun->GetGameObject()->GetTransform().SetEulerAngles({50, -30, 0});
    game::SurfaceConfig asphalt;
    // The layer ties this surface to the test ground, which is how the wheels come to find its
    // slip effect.
    asphalt.Layer = game::TestGround::kGroundLayer;
    asphalt.SlipVFX = "Effects/P_TyreSmoke";
    game::SurfaceDetector::Instance()->SetConfigs({asphalt});
  }
  // The context is a member of the fixture and is destroyed only after this method, so it is still
  // open while the scene objects are released.
  void TearDown() override {
    engine::Runtime::Reset();  // scene objects go before the context
    engine::RenderWorld::SetRenderer(nullptr);
    game::VehicleController::VisibilityProbe = nullptr;
    CarTestRig::TearDown();
  }
  // Moves the camera, runs one frame of 1/60 s to draw the new view and reads it back. That frame
  // also advances the game, so positions taken before the call are slightly old afterwards. The
  // file name matters only when the screenshot directory is set.
  engine::Image Shoot(const glm::vec3& from, const glm::vec3& at, const char* file) {
    camera->GetGameObject()->GetTransform().SetPosition(from);
    camera->GetGameObject()->GetTransform().LookAt(at);
    engine::Runtime::Get().Frame(1.0 / 60.0);
    engine::Image image = gl.renderer.ReadPixels();
    if (const char* dir = std::getenv("STREETLINE_SCREENSHOT_DIR")) image.SavePng(std::string(dir) + "/" + file);
    return image;
  }
  engine::test::GlTestContext gl;
  // Null until the test creates it; Shoot uses it without a check, so the camera must exist before
  // the first shot.
  engine::Camera* camera = nullptr;
};

TEST_F(CarEffectsScreenshotTest, DriftedCrashedCarShowsMarksSmokeAndItsDamage) {
  game::CarController& c = Spawn(1);
  camera = Scene().CreateObject("Camera")->AddComponent<engine::Camera>();
  Run(0.5f);
  // Stability control would work against the slide that the marks and the smoke depend on.
  car->EnableEsp(false);
  driver.acceleration = 1;
  ASSERT_TRUE(RunUntil([&] { return c.SpeedInKph() > 70; }, 20));
  driver.handBrake = true;
  driver.horizontal = 1;
  int marks = 0;
  Run(1.6f, [&] {
    driver.handBrake = false;  // a flick, then power through the slide
    camera->GetGameObject()->GetTransform().SetPosition(c.GetTransform().Position() + glm::vec3(0, 6, -10));
    // Counted afresh in each callback, so the check below sees the state at the end of the slide
    // and not a running total. A trail counts from its fourth point on, which leaves out those
    // that have barely begun.
    marks = 0;
    for (auto* trail : Scene().FindObjectsOfType<engine::TrailRenderer>()) marks += trail->PointCount() > 3;
  });
  EXPECT_GT(marks, 0) << "no skid marks while drifting";
  std::size_t smoke = 0;
  // Filtered by object name, so particles of other effects, such as engine smoke, cannot satisfy
  // the check.
  for (auto* effect : Scene().FindObjectsOfType<engine::ParticleSystem>())
    if (effect->GetGameObject()->Name() == "TyreSmoke") smoke += effect->ParticleCount();
  EXPECT_GT(smoke, 10u) << "no tyre smoke while drifting";
  // Kept for the crash too: the hit below is placed relative to this point.
  const glm::vec3 p = c.GetTransform().Position();
  Shoot(p + glm::vec3(-7, 5, -9), p, "car_drift.png");

  // A crash on the left front, the engine hurt, the driver's door hanging, then braking.
  auto* damage = c.GetComponent<game::VehicleDamageController>();
  auto* door = c.GetTransform().Find("DoorLeft")->GetGameObject()->GetComponent<game::DetachableObject>();
  const glm::vec3 forward = c.GetTransform().Forward(), left = -c.GetTransform().Right();
  // The contact lies 1.6 m ahead, 0.7 m to the left and 0.6 m up. Forward and left are
  // perpendicular unit vectors, so their sum is 1.41 long and the second value about 57; the third
  // is the same direction at unit length.
  damage->SetDamage({p + forward * 1.6f + left * 0.7f + glm::vec3(0, 0.6f, 0), -(forward + left) * 40.0f,
                     -glm::normalize(forward + left), 1});
  damage->FinalizeDamage();
  c.GetTransform().Find("Engine")->GetGameObject()->GetComponent<game::DamageableObject>()->SetDamage(40);
  door->SetDamageForce(door->LooseForce);  // hanging, if the hit did not loosen it already
  // Throttle and steering are still held from the drift and must be let go before the brake is
  // pressed.
  driver.Release();
  driver.brakeReverse = 1;
  Run(1.5f);
  EXPECT_GT(damage->LargestDeformation(), 0.02f);
  EXPECT_TRUE(door->IsLoose());
  // Read again, since the car has moved on during the 1.5 s of braking.
  const glm::vec3 q = c.GetTransform().Position();
  const glm::vec3 from = q + left * 7.0f + c.GetTransform().Forward() * 3.5f + glm::vec3(0, 2.4f, 0);
  const engine::Image image = Shoot(from, q + glm::vec3(0, 0.6f, 0), "car_crashed.png");
  // The lit brake lamps: strong red somewhere on the car's tail.
  int red = 0;
  // Every second pixel in both directions, a quarter of the image. A pixel of (0.9, 0.1, 0.1)
  // counts, while an orange (0.9, 0.5, 0.1) fails on green.
  for (int y = 0; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) {
      const engine::Color px = image.GetPixel(x, y);
      red += px.r > 0.8f && px.g < 0.3f && px.b < 0.3f;
    }
  // Five sampled hits are needed, roughly twenty red pixels in the full image, so a few stray ones
  // do not pass.
  EXPECT_GT(red, 4) << "no lit brake lights";
}

}  // namespace
}  // namespace vehicle_test
