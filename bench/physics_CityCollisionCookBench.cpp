// Cooking the city's collision meshes (bounding trees and inner-edge data), the
// bulk of building the city at start-up: on one thread and on all of them, the
// same meshes every iteration. Instructions are counted on the calling thread
// only, so they are given for the one-thread run.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchRunLength.hpp"
#include "bench/InstructionCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/CookedMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "game/city/CityBuilder.hpp"
#include "game/city/CityGenerator.hpp"

namespace {

std::vector<engine::CookedMesh::Request> CityMeshes() {
  engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
  game::CityPlan plan;
  if (!game::CityPlan::Load("city/layout.json", plan)) return {};
  auto layout = std::make_shared<const game::CityLayout>(game::CityGenerator::Generate(plan));
  engine::Scene scene("CityCollisionBench");
  game::CityBuildOptions options;
  options.render = false;
  game::CityBuilder::Build(layout, scene, options);
  std::vector<engine::CookedMesh::Request> requests;
  for (engine::GameObject* root : scene.RootObjects())
    for (auto* collider : root->GetComponentsInChildren<engine::MeshCollider>(true))
      if (!collider->Convex())
        requests.push_back({collider->Mesh(), collider->GetTransform().LossyScale(), collider->SmoothEdges()});
  return requests;
}

void BM_CityCollisionCook(benchmark::State& state) {
  const auto requests = CityMeshes();
  engine::Runtime::Reset();
  if (requests.empty()) {
    state.SkipWithError("no city");
    return;
  }
  const int threads = state.range(0) == 0 ? engine::HardwareThreads() : static_cast<int>(state.range(0));
  bench::InstructionCounter counter;
  std::size_t triangles = 0;
  for (const auto& r : requests) triangles += r.mesh->indices.size() / 3;
  counter.Start();
  for (auto _ : state) benchmark::DoNotOptimize(engine::CookedMesh::CookAll(requests, threads));
  const auto instructions = counter.Stop();
  state.counters["meshes"] = double(requests.size());
  state.counters["triangles"] = double(triangles);
  state.counters["threads"] = threads;
  if (counter.Available() && threads == 1) state.counters["instructions"] = double(instructions) / double(state.iterations());
}
// 0: all of the machine's threads.
BENCHMARK(BM_CityCollisionCook)->ArgName("threads")->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(bench::Iterations(10));

}  // namespace
