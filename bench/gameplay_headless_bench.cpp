// The gameplay scene headless: the city's colliders, the player's car driven by
// the city-drive scenario. Reports how many times faster than real time it runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchRunLength.hpp"

namespace {

constexpr double kGameSeconds = 30;

void BM_GameplayHeadless(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / "streetline-bench-gameplay";
  const std::string command = "STREETLINE_HOME='" + home.string() + "' '" STREETLINE_EXE
                              "' --headless --scene Gameplay --scenario city-drive --seconds " +
                              std::to_string(kGameSeconds) + " --log-level warning > /dev/null 2>&1";
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("the city-drive run failed");
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["times_real_time"] = kGameSeconds * double(state.iterations()) / wall;
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_GameplayHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::Iterations(3));

}  // namespace
