// Cost of city traffic per car and physics step: a 9 x 9 grid of two-lane
// roads 120 m apart with signals, on a triangle-mesh ground, 0 or 40 cars kept
// alive around a target at the centre (steady: removed cars are replaced),
// through the whole frame loop. The 0-car run is the world's own cost.
// Run: streetline_bench --benchmark_filter=TrafficStep --benchmark_min_time=0.02

#include <benchmark/benchmark.h>

#include "tests/engine/traffic/TrafficTestWorld.hpp"

namespace {

using namespace engine;

void TrafficStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  test::TrafficTestWorld w(test::GridRoads(9, 120.0f, 2, NodeControl::Signal), 1200.0f);
  auto options = test::TrafficTestWorld::Options();
  options.addDistance = 100.0f;
  options.removeDistance = 450.0f;
  w.Start(cars, options);
  w.Run(20.0f);  // fill up and spread out
  for (auto _ : state) Runtime::Get().Frame(0.02);
  state.counters["alive"] = static_cast<double>(w.traffic->Cars().size());
  state.counters["us_per_car_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * std::max(cars, 1)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

}  // namespace

BENCHMARK(TrafficStep)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);
