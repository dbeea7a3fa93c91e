// The whole game in a 1280x720 window on software GL (offscreen driver): the
// city with the player's car driven down the avenue, at each quality level,
// on every core and on two. Figures come from the game's own --fps-report.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kLevels[] = {"low", "medium", "high", "ultra"};

void BM_GameFrame(benchmark::State& state) {
  const char* level = kLevels[state.range(0)];
  const bool twoCores = state.range(1) != 0;
  const auto home = std::filesystem::temp_directory_path() / "streetline-bench-frames";
  const auto out = home / "out.txt";
  std::filesystem::create_directories(home);
  // Two cores: the process and llvmpipe's rasteriser threads pinned to them.
  const std::string pin = twoCores ? "LP_NUM_THREADS=2 taskset -c 0,1 " : "";
  const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null STREETLINE_HOME='" + home.string() +
                              "' " + pin + "'" STREETLINE_EXE
                              "' --scene Gameplay --scenario city-drive --seconds 10 --resolution 1280x720 --quality " +
                              level + " --fps-report > '" + out.string() + "' 2>&1";
  const std::regex line(
      R"((\d+) frames in ([\d.]+) s \(([\d.]+) fps\): frame median ([\d.]+) ms, p95 ([\d.]+) ms, p99 ([\d.]+) ms; )"
      R"(work median ([\d.]+) ms, p95 ([\d.]+) ms; ([\d.]+) cores; peak memory (\d+) MiB)");
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the city-drive run failed");
      break;
    }
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    const std::string log = text.str();
    std::smatch m;
    if (!std::regex_search(log, m, line)) {
      state.SkipWithError("no frame report in the run's output");
      break;
    }
    state.counters["fps"] = 1000.0 / std::stod(m[4]);
    state.counters["median_ms"] = std::stod(m[4]);
    state.counters["p95_ms"] = std::stod(m[5]);
    state.counters["p99_ms"] = std::stod(m[6]);
    state.counters["work_median_ms"] = std::stod(m[7]);
    state.counters["cores"] = std::stod(m[9]);
    state.counters["peak_MiB"] = std::stod(m[10]);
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
