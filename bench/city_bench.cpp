// Frame time of the whole city with the player's car at 1280x720 from street
// level, on whatever GL the machine has (Mesa llvmpipe under
// SDL_VIDEODRIVER=offscreen). The goal is a median under 16.7 ms.
#include <cmath>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bench/BenchRunLength.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "game/city/City.hpp"
#include "game/city/CityBuilder.hpp"
#include "game/city/CityGenerator.hpp"
#include "game/presentation/CarBodyBuilder.hpp"

namespace {

// Holds what one frame of the city needs and draws it. Open must succeed before Draw is called: it
// creates the window, starts the renderer, generates the city from its plan and places car and
// camera at the spawn slot. Draw then submits the same city, car and four wheels from the same
// fixed camera, so frames are comparable. The window is declared first and so destroyed last,
// after the renderer and scene that were set up under its GL context.
struct CityFrame {
  std::unique_ptr<engine::Window> window;
  engine::Renderer renderer;
  std::unique_ptr<engine::Scene> scene;
  game::City* city = nullptr;
  game::CarBodyModel car;
  glm::mat4 carPose{1.0f};
  engine::CameraView camera;

  bool Open() {
    // The final 0 keeps a value that is already set, so a run can choose a real display driver. It
    // has to come before the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings settings;
    // With VSync on, the swap would wait for the display and the timing would show its refresh
    // rate.
    settings.VSync = false;
    settings.Resizable = false;
    window = engine::Window::Create(settings);
    if (!window || !renderer.Init()) return false;
    renderer.SetTargetSize(window->DrawableWidth(), window->DrawableHeight());
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    game::CityPlan plan;
    if (!game::CityPlan::Load("city/layout.json", plan)) return false;
    auto layout = std::make_shared<const game::CityLayout>(game::CityGenerator::Generate(plan));
    scene = std::make_unique<engine::Scene>("CityBench");
    city = game::CityBuilder::Build(layout, *scene);
    car = game::CarBodyBuilder::Build(game::CarBodyCatalog::ForCar(5));
    const game::Slot* spawn = layout->FindSlot("Spawn");
    const float yaw = glm::radians(spawn->yawDegrees);
    // Matches the rotation in carPose: yaw 0 faces +Z and yaw 90 faces +X.
    const glm::vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
    carPose = glm::rotate(glm::translate(glm::mat4(1.0f), spawn->position), yaw, glm::vec3(0, 1, 0));
    // Where the chase camera sits: behind and above the car, looking past it.
    camera.Position = spawn->position - forward * 6.5f + glm::vec3(0, 2.3f, 0);
    camera.LookAt(spawn->position + forward * 12.0f + glm::vec3(0, 1.0f, 0));
    camera.FarClip = 1000;
    return city != nullptr;
  }

  void Draw() {
    renderer.BeginFrame();
    city->Submit(renderer);
    for (std::size_t s = 0; s < car.bodyMaterials.size(); ++s) renderer.Submit(*car.body, *car.bodyMaterials[s], carPose, s);
    for (std::size_t w = 0; w < 4; ++w) {
      // Translating by the car's pose first puts the half turn below around the wheel's own
      // centre. Wheels 0 and 2 are turned, so one mesh can show either face outwards.
      glm::mat4 wheel = glm::translate(carPose, car.wheelPositions[w]);
      if (w % 2 == 0) wheel = glm::rotate(wheel, glm::pi<float>(), glm::vec3(0, 1, 0));
      for (std::size_t s = 0; s < car.wheelMaterials.size(); ++s) renderer.Submit(*car.wheel, *car.wheelMaterials[s], wheel, s);
    }
    renderer.RenderCamera(camera);
    renderer.EndFrame();
    window->SwapBuffers();
    // Waits until GL has finished the frame; otherwise the clock could stop with work still
    // queued.
    glFinish();
  }
};

void BM_CityFrameStreetLevel(benchmark::State& state) {
  CityFrame frame;
  if (!frame.Open()) {
    state.SkipWithError("no GL window or no city");
    return;
  }
  frame.Draw();  // uploads every mesh once
  for (auto _ : state) frame.Draw();
  const auto& stats = frame.renderer.Stats();
  state.counters["draws"] = stats.DrawCalls;
  state.counters["shadow_draws"] = stats.ShadowDrawCalls;
  state.counters["triangles"] = double(stats.Triangles);
  state.counters["culled"] = stats.Culled;
  frame.scene.reset();
  engine::Runtime::Reset();
}
// Wall time is used because a software rasterizer works on threads that the benchmark thread's CPU
// time leaves out.
BENCHMARK(BM_CityFrameStreetLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::Iterations(60))->Repetitions(bench::Repetitions(3));

}  // namespace
