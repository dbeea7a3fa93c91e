// The whole game in a 1280x720 window on software GL (offscreen driver): the
// city with the player's car driven down the avenue, at each quality level,
// on every core and on two. Figures come from the game's own --fps-report.
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kLevels[] = {"low", "medium", "high", "ultra"};

// The number after `key`, searching on from `at` (which moves past it); NaN when absent.
// "1234 frames in 10.0 s (60.1 fps): frame median 16.6 ms, p95 18.0 ms, p99 20.1 ms;
//  work median 9.0 ms, p95 11.0 ms; 3.2 cores; peak memory 512 MiB"
double After(const std::string& text, std::string_view key, std::size_t& at) {
  const std::size_t found = text.find(key, at);
  if (found == std::string::npos) return std::nan("");
  const char* begin = text.data() + found + key.size();
  double value = 0;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc()) return std::nan("");
  at = static_cast<std::size_t>(end - text.data());
  return value;
}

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
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the city-drive run failed");
      break;
    }
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    const std::string log = text.str();
    std::size_t at = log.find(" fps): frame median ");
    if (at == std::string::npos) {
      state.SkipWithError("no frame report in the run's output");
      break;
    }
    const double median = After(log, "frame median ", at), p95 = After(log, "p95 ", at), p99 = After(log, "p99 ", at);
    const double workMedian = After(log, "work median ", at);
    After(log, "p95 ", at);
    const double cores = After(log, "; ", at), peak = After(log, "peak memory ", at);
    state.counters["fps"] = 1000.0 / median;
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["p99_ms"] = p99;
    state.counters["work_median_ms"] = workMedian;
    state.counters["cores"] = cores;
    state.counters["peak_MiB"] = peak;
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
