// The city's navigation mesh: its build from the shipped layout (one thread
// and four), and one route query (nearest points plus path) from the spawn to
// each path target in turn, as the route refresh makes every 0.1 s.
// Run: streetline_bench --benchmark_filter=CityNav --benchmark_min_time=0.02
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/BenchRunLength.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/nav/NavMesh.hpp"
#include "game/city/CityGenerator.hpp"
#include "game/traffic/CityNavigation.hpp"
#include "game/traffic/PathFinder.hpp"

namespace {

// The layout is generated on the first call and kept for the rest of the process, so the
// benchmarks share it and references into it stay valid. The content root is set first because the
// plan's path is relative to it.
const game::CityLayout& Layout() {
  static const game::CityLayout layout = [] {
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    game::CityPlan plan;
    game::CityPlan::Load("city/layout.json", plan);
    return game::CityGenerator::Generate(plan);
  }();
  return layout;
}

void CityNavBuild(benchmark::State& state) {
  engine::log::SetLevel(engine::log::Level::Warning);
  // Prepared once outside the loop, so the timing covers the mesh build and not the gathering of
  // its input.
  const engine::NavMeshInput input = game::CityNavigation::Input(Layout());
  engine::NavMeshSettings settings = game::CityNavigation::Settings();
  settings.threads = static_cast<int>(state.range(0));
  int polygons = 0;
  for (auto _ : state) {
    engine::NavMesh mesh;
    std::string error;
    if (!mesh.Build(input, settings, error)) state.SkipWithError(error.c_str());
    polygons = mesh.PolygonCount();
  }
  state.counters["polygons"] = polygons;
}
// Real time is the measure because work done on other threads does not show in the main thread's
// CPU time.
BENCHMARK(CityNavBuild)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void CityNavRoute(benchmark::State& state) {
  engine::log::SetLevel(engine::log::Level::Warning);
  const auto mesh = game::CityNavigation::Build(Layout());
  // The benchmark relies on the layout having a "Spawn" slot and at least one "Target_" slot: the
  // first is dereferenced and the number of the second is a divisor below.
  const glm::vec3 spawn = Layout().FindSlot("Spawn")->position;
  const auto targets = Layout().SlotsWithPrefix("Target_");
  std::size_t i = 0, corners = 0;
  for (auto _ : state) {
    const glm::vec3 to = game::PathFinder::TargetPlace(Layout(), *targets[i++ % targets.size()]);
    glm::vec3 a, b;
    // Both ends are first moved to points on the mesh, and FindPath then works from those, so
    // these two lookups are part of the measured query.
    mesh->NearestPoint(spawn, a);
    mesh->NearestPoint(to, b);
    engine::NavPath path;
    mesh->FindPath(a, b, path);
    corners += path.corners.size();
    benchmark::DoNotOptimize(path);
  }
  // An average over the queries: 300 corners in 100 iterations give 3.
  state.counters["corners_per_route"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(CityNavRoute)->Unit(benchmark::kMicrosecond);

void GameplayWithTraffic(benchmark::State& state) {
  // The whole game headless: 40 traffic cars round the scripted drive of `--scenario traffic`.
  constexpr double kGameSeconds = 120;
  // The process id keeps two benchmark runs from sharing, and then deleting, the same folder.
  const std::string home = "/tmp/streetline-bench-traffic-" + std::to_string(::getpid());
  const std::string command = "STREETLINE_HOME=" + home + " '" STREETLINE_EXE
                              "' --headless --scene Gameplay --scenario traffic --seconds 120 --log-level warning > /dev/null 2>&1";
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(std::system(command.c_str()));
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // kGameSeconds must match the --seconds value in the command. Two runs that take 60 s together
  // give 120 * 2 / 60 = 4 times real time.
  state.counters["times_real_time"] = kGameSeconds * static_cast<double>(state.iterations()) / wall;
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}
BENCHMARK(GameplayWithTraffic)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::Iterations(2));

}  // namespace
