// The whole game in a 1280x720 window on software GL (offscreen driver): the
// city with the player's car driven down the avenue, at each quality level,
// on every core and on two. Figures come from the game's own --fps-report.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/core/FrameStats.hpp"

namespace {

constexpr const char* kLevels[] = {"low", "medium", "high", "ultra"};

void BM_GameFrame(benchmark::State& state) {
  const char* level = kLevels[state.range(0)];
  const bool twoCores = state.range(1) != 0;
  // A folder of this run's own: another run of the benchmark may be clearing its folder.
  const auto home = std::filesystem::temp_directory_path() / ("streetline-bench-frames-" + std::to_string(::getpid()));
  const auto out = home / "out.txt";
  std::filesystem::create_directories(home);
  // Two cores: the process and llvmpipe's rasteriser threads pinned to them.
  const std::string pin = twoCores ? "LP_NUM_THREADS=2 taskset -c 0,1 " : "";
  const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null STREETLINE_HOME='" + home.string() +
                              "' " + pin + "'" STREETLINE_EXE
                              "' --scene Gameplay --scenario city-drive --seconds 10 --resolution 1280x720 --quality " +
                              level + " --fps-report > '" + out.string() + "' 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the city-drive run failed");
      break;
    }
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    const auto summary = engine::FrameSummary::Find(text.str());
    if (!summary) {
      state.SkipWithError("no frame report in the run's output");
      break;
    }
    state.counters["fps"] = 1000.0 / summary->MedianMs;
    state.counters["median_ms"] = summary->MedianMs;
    state.counters["p95_ms"] = summary->P95Ms;
    state.counters["p99_ms"] = summary->P99Ms;
    state.counters["work_median_ms"] = summary->WorkMedianMs;
    state.counters["cores"] = summary->CoresUsed;
    state.counters["peak_MiB"] = summary->PeakMemoryMiB;
  }
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_GameFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {0}})
    ->Args({0, 1})
    ->ArgNames({"quality", "two_cores"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
