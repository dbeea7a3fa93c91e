// Frame time of a city-like scene at 1280x720 on the offscreen GL driver:
// 2000 boxes of varied sizes and colours on a ground, sun shadows, fog.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bench/BenchRunLength.hpp"
#include "engine/render/MeshFactory.hpp"
#include "engine/render/RenderQuality.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/StaticBatch.hpp"
#include "engine/render/Window.hpp"

namespace {

// Holds the meshes, materials and placements both render paths draw from. boxes and colourOf run
// in parallel: box i is drawn with materials[colourOf[i]], so an entry added to one needs its
// partner in the other.
struct CityScene {
  std::shared_ptr<engine::Mesh> cube = engine::MeshFactory::Box(glm::vec3(1));
  std::shared_ptr<engine::Mesh> ground = engine::MeshFactory::Plane(3000, 3000);
  std::shared_ptr<engine::Material> groundMaterial = engine::Material::Colored(engine::Color(0.42f, 0.45f, 0.4f));
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<glm::mat4> boxes;
  std::vector<int> colourOf;

  CityScene() {
    // The fixed seed gives the batched, unbatched and quality runs the same city. The draws share
    // one sequence, so an extra call to unit anywhere shifts every value after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 24; ++i)
      materials.push_back(engine::Material::Colored(
          engine::Color(0.35f + 0.6f * unit(rng), 0.35f + 0.5f * unit(rng), 0.35f + 0.5f * unit(rng))));
    // Blocks of 60 m with 20 m streets; a few buildings per block.
    while (boxes.size() < 2000) {
      // The cast turns 0 to just under 24 into 0 to 23, and the subtraction into block indices -12
      // to 11. Nothing stops a block from being picked again, so boxes may overlap.
      const int bx = static_cast<int>(unit(rng) * 24) - 12, bz = static_cast<int>(unit(rng) * 24) - 12;
      // Footprints run from 6 to 26 m. Multiplying two random numbers favours low buildings:
      // heights reach up to 64 m but average about 19 m.
      const glm::vec3 size{6 + unit(rng) * 20, 4 + unit(rng) * unit(rng) * 60, 6 + unit(rng) * 20};
      // Blocks repeat every 80 m and boxes stay within 10 to 70 m of that, which leaves the 20 m
      // street. With bx = 0, size.x = 20 and a draw of 0.5, the centre is 10 + 20 + 10 = 40 and
      // the box covers 30 to 50.
      const glm::vec3 at{bx * 80.0f + 10 + unit(rng) * (60 - size.x) + size.x / 2, size.y / 2,
                         bz * 80.0f + 10 + unit(rng) * (60 - size.z) + size.z / 2};
      // The scale applies to the cube first and the translation second; the other way round, the
      // position would be scaled as well.
      boxes.push_back(glm::scale(glm::translate(glm::mat4(1.0f), at), size));
      // The remainder keeps the index valid even if rounding brought the product up to the number
      // of materials.
      colourOf.push_back(static_cast<int>(unit(rng) * materials.size()) % static_cast<int>(materials.size()));
    }
  }
};

void SetUpCamera(engine::CameraView& camera, engine::Renderer& renderer) {
  // x = 5 lies in the street between x = -10 and x = 10, so the camera stands clear of the boxes.
  camera.Position = {5, 6, -420};
  camera.LookAt({0, 2, 0});
  camera.FarClip = 1200;
  renderer.Environment().FogStart = 150;
  renderer.Environment().FogEnd = 900;
}

// quality < 0: the renderer as tests use it (full scale, no smoothing).
void RunFrames(benchmark::State& state, bool batched, int quality = -1) {
  // The last argument, 0, keeps a driver already set in the environment. The call has to come
  // before the window is created, because SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowSettings settings;
  settings.VSync = false;
  auto window = engine::Window::Create(settings);
  engine::Renderer renderer;
  if (!window || !renderer.Init()) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  renderer.SetTargetSize(window->DrawableWidth(), window->DrawableHeight());
  if (quality >= 0) renderer.SetQuality(engine::RenderQuality::ForLevel(quality));
  // Declared after the window and the renderer, so the city and the batch are destroyed before
  // them.
  CityScene city;
  engine::StaticBatch batch;
  if (batched) {
    batch.Add(city.ground, city.groundMaterial, glm::mat4(1.0f));
    for (std::size_t i = 0; i < city.boxes.size(); ++i) batch.Add(city.cube, city.materials[city.colourOf[i]], city.boxes[i]);
    batch.Build();
  }
  engine::CameraView camera;
  SetUpCamera(camera, renderer);

  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    renderer.BeginFrame();
    if (batched) {
      batch.Submit(renderer);
    } else {
      renderer.Submit(*city.ground, *city.groundMaterial, glm::mat4(1.0f));
      for (std::size_t i = 0; i < city.boxes.size(); ++i)
        renderer.Submit(*city.cube, *city.materials[city.colourOf[i]], city.boxes[i]);
    }
    renderer.RenderCamera(camera);
    renderer.EndFrame();
    window->SwapBuffers();
    // Waits until GL has carried out the frame's commands. Without it the clock could stop while
    // drawing was still queued.
    glFinish();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  // For an even count this is the upper of the two middle values: of 4 times it takes the third
  // smallest.
  if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2];
  state.counters["draws"] = renderer.Stats().DrawCalls;
  state.counters["shadow_draws"] = renderer.Stats().ShadowDrawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.Stats().Triangles);
  // Runs after the counters are read, so the extra frame changes neither them nor the timings.
  // Batched runs, quality levels included, share this one path.
  if (const char* path = std::getenv("STREETLINE_BENCH_SCREENSHOT"); path && batched) {
    renderer.BeginFrame();
    batch.Submit(renderer);
    renderer.RenderCamera(camera);
    renderer.Screenshot(path);
  }
}

void BM_RenderCityFrameBatched(benchmark::State& state) { RunFrames(state, true); }
void BM_RenderCityFrameUnbatched(benchmark::State& state) { RunFrames(state, false); }
// Each quality level's render scale, shadows, draw distance and smoothing on the same city.
void BM_RenderCityFrameAtQuality(benchmark::State& state) { RunFrames(state, true, static_cast<int>(state.range(0))); }

}  // namespace

BENCHMARK(BM_RenderCityFrameBatched)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(bench::MinTime(2.0));
BENCHMARK(BM_RenderCityFrameUnbatched)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(bench::MinTime(2.0));
BENCHMARK(BM_RenderCityFrameAtQuality)->DenseRange(0, 3)->ArgName("quality")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(bench::MinTime(2.0));
