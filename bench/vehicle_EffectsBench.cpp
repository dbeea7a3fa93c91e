// What a car's looks cost. Frame time at 1280x720 on the offscreen GL driver
// (llvmpipe here) of car 1 in a steady drift (skid marks, tyre smoke) and
// standing wrecked (engine smoke, a hanging door, sparks), each beside the
// same scene with the car's effects and lamps switched off; and the cost of
// one dent on a real car (vertices moved, normals and collider rebuilt).
// Run: streetline_bench --benchmark_filter='CarEffectsFrame|OneDent' --benchmark_min_time=0.02
#include <algorithm>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/BenchRunLength.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFactory.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/scenarios/TestGround.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/DamageableObject.hpp"
#include "game/vehicle/DetachableObject.hpp"
#include "game/vehicle/ScriptedDriver.hpp"
#include "game/vehicle/SurfaceDetector.hpp"
#include "game/vehicle/VehicleDamageController.hpp"

namespace {

// Steps of a sixtieth of a second: 30 frames are half a second of game time, 240 are four seconds.
void Frames(int count) {
  for (int i = 0; i < count; ++i) engine::Runtime::Get().Frame(1.0 / 60.0);
}

void CarEffectsFrame(benchmark::State& state) {
  const bool effects = state.range(0) != 0, wrecked = state.range(1) != 0;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowSettings settings;
  settings.Width = 1280;
  settings.Height = 720;
  settings.VSync = false;
  auto window = engine::Window::Create(settings);
  engine::Renderer renderer;
  if (!window || !renderer.Init()) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  renderer.SetTargetSize(window->DrawableWidth(), window->DrawableHeight());
  // Clears what an earlier benchmark left in the runtime and the singletons before this scene is
  // built.
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
  engine::Runtime::Get().SetHeadless(false);
  // The render world is given a pointer to a local renderer, so it has to be cleared again before
  // this function returns.
  engine::RenderWorld::SetRenderer(&renderer);
  engine::Scene& scene = engine::Runtime::Get().ActiveScene();
  game::TestGround::Build(scene, 3000.0f, 30);
  auto* road = scene.CreateObject("Road")->AddComponent<engine::MeshRenderer>();
  road->SetStatic(true);
  road->SetMesh(engine::MeshFactory::Plane(3000, 3000));
  road->SetMaterial(engine::Material::Colored(engine::Color(0.42f, 0.43f, 0.45f)));
  auto* sun = scene.CreateObject("Sun")->AddComponent<engine::Light>();
  sun->Kind = engine::LightKind::Directional;
  sun->GetGameObject()->GetTransform().SetEulerAngles({50, -30, 0});
  // Links the ground's layer to the tyre smoke effect, and is registered before the car spawns.
  game::SurfaceConfig asphalt;
  asphalt.Layer = game::TestGround::kGroundLayer;
  asphalt.SlipVFX = "Effects/P_TyreSmoke";
  game::SurfaceDetector::Instance()->SetConfigs({asphalt});
  game::CarController* car = game::TestGround::SpawnCar(scene, 1, {0, 0.2f, -1200});
  auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  game::ScriptedDriver driver;
  // The car keeps a pointer to this local driver, so the scene must be torn down while the driver
  // is still in scope, as the reset at the end does.
  car->MovementControl = &driver;
  // Stability control would work against the slide that the drift case needs.
  car->EnableEsp(false);
  // Switched before the warm-up frames, so the runs with and without effects differ from their
  // first frame on. A part the car does not have is skipped.
  for (const char* part : {"VFX", "Lights"})
    if (engine::Transform* t = car->GetTransform().Find(part)) t->GetGameObject()->SetActive(effects);

  // The offset is in world axes, so the camera moves with the car but does not swing round as it
  // spins. It is placed before each frame, from where the previous frame left the car.
  auto follow = [&] {
    const glm::vec3 p = car->GetTransform().Position();
    camera->GetGameObject()->GetTransform().SetPosition(p + glm::vec3(-6, 4, -8));
    camera->GetGameObject()->GetTransform().LookAt(p);
  };
  if (wrecked) {
    auto* damage = car->GetComponent<game::VehicleDamageController>();
    // Half a second for the car to settle from its spawn height before the hit is placed relative
    // to it.
    Frames(30);
    // The hit lands 1.8 m ahead of the car's position and 0.6 m above it, and pushes straight
    // back, with twice the strength used in OneDent.
    const glm::vec3 forward = car->GetTransform().Forward();
    damage->SetDamage({car->GetTransform().Position() + forward * 1.8f + glm::vec3(0, 0.6f, 0), -forward * 50.0f,
                       -forward, 1});
    damage->FinalizeDamage();
    if (engine::Transform* engine = car->GetTransform().Find("Engine"))
      engine->GetGameObject()->GetComponent<game::DamageableObject>()->SetDamage(55);
    // Holds the wreck in place, so the view stays the same through the timed frames.
    driver.handBrake = true;
  } else {
    // A steady donut: full throttle and lock, the rear stepping out for good.
    driver.acceleration = 1;
    driver.horizontal = 1;
    // Four seconds of driving outside the timing, so the slide and its smoke have built up when
    // measuring starts.
    Frames(240);
  }
  engine::ParticleSystem* sparks = nullptr;
  if (engine::Transform* t = car->GetTransform().Find("VFX/Sparks")) sparks = t->GetGameObject()->GetComponent<engine::ParticleSystem>();
  int frame = 0;
  for (auto _ : state) {
    follow();
    // The counter advances only when the earlier conditions hold, so a missing sparks object is
    // never used. Over 90 frames the bursts of 12 come on frames 10, 20 and so on to 90, nine in
    // total.
    if (wrecked && effects && sparks && ++frame % 10 == 0) sparks->Emit(12);  // metal still grinding
    engine::Runtime::Get().Frame(1.0 / 60.0);
    // Makes the timed step include the drawing itself and not just the queueing of its commands.
    glFinish();
  }
  // STREETLINE_BENCH_SHOTS=DIR keeps the last frame of each scene, to look at what was timed.
  if (const char* shots = std::getenv("STREETLINE_BENCH_SHOTS"))
    renderer.Screenshot(std::string(shots) + "/car-effects-" + (wrecked ? "wrecked" : "drift") + (effects ? "-on" : "-off") +
                        ".png");
  state.counters["triangles"] = double(renderer.Stats().Triangles);
  state.counters["draw_calls"] = double(renderer.Stats().DrawCalls);
  // The scene goes first, while the renderer and driver it refers to still exist; only then is the
  // renderer pointer cleared.
  engine::Runtime::Reset();
  engine::RenderWorld::SetRenderer(nullptr);
  game::SingletonRegistry::ResetAll();
}
// The pairs are effects, then wrecked, so each scene runs without and with its effects. The fixed
// iteration count has all four cover the same stretch of their scene.
BENCHMARK(CarEffectsFrame)
    ->ArgNames({"effects", "wrecked"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(bench::Iterations(90))
    ->Unit(benchmark::kMillisecond);

void OneDent(benchmark::State& state) {
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
  // No window or renderer is set up here, so drawing stays out of the figure.
  engine::Runtime::Get().SetHeadless(true);
  engine::Scene& scene = engine::Runtime::Get().ActiveScene();
  game::TestGround::Build(scene, 3000.0f, 30);
  game::CarController* car = game::TestGround::SpawnCar(scene, 1, {0, 0.2f, -1200});
  Frames(30);
  auto* damage = car->GetComponent<game::VehicleDamageController>();
  const glm::vec3 forward = car->GetTransform().Forward();
  // Worked out once, in world space, from the settled car and reused for every dent, so the car
  // has to stay where it is between iterations.
  const game::DamageData hit{car->GetTransform().Position() + forward * 1.8f + glm::vec3(0, 0.6f, 0), -forward * 25.0f,
                             -forward, 1};
  float deepest = 0;
  for (auto _ : state) {
    damage->SetDamage(hit);
    damage->FinalizeDamage();
    // Every dent on a pristine body: the repair runs outside the timing.
    state.PauseTiming();
    // Read before the repair undoes the dent; the counter reports the largest value over the
    // iterations.
    deepest = std::max(deepest, damage->LargestDeformation());
    damage->TryRepair();
    Frames(66);
    state.ResumeTiming();
  }
  state.counters["deepest_m"] = deepest;
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
}
BENCHMARK(OneDent)->Iterations(bench::Iterations(40))->Unit(benchmark::kMicrosecond);

}  // namespace
