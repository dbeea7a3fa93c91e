// Process start to the lobby: headless (the whole start-up pipeline), and in a
// 1280x720 window on software GL (offscreen driver) up to the lobby's first
// drawn frame, read from the game's own log line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "bench/BenchRunLength.hpp"

namespace {

void BM_ProcessStartToLobby(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / "streetline-bench-startup";
  // Three frames: the startup scene loads, runs its steps and swaps in the lobby.
  const std::string command = "STREETLINE_HOME='" + home.string() + "' '" STREETLINE_EXE
                              "' --headless --seconds 0.05 --log-level warning > /dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("streetline failed");
  }
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_ProcessStartToLobby)->Unit(benchmark::kMillisecond)->UseRealTime();

// Milliseconds of the day of a log line's "HH:MM:SS.mmm" stamp.
double StampMs(const std::string& line) {
  int h = 0, m = 0, s = 0, ms = 0;
  if (std::sscanf(line.c_str(), "%d:%d:%d.%d", &h, &m, &s, &ms) != 4) return -1;
  return ((h * 60.0 + m) * 60.0 + s) * 1000.0 + ms;
}

void BM_WindowedStartToFirstLobbyFrame(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / ("streetline-bench-startup-window-" + std::to_string(::getpid()));
  const auto out = home / "out.txt";
  std::filesystem::create_directories(home);
  // Long enough that a loaded machine still reaches the lobby: the figure comes from the log's stamps.
  const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null STREETLINE_HOME='" + home.string() +
                              "' '" STREETLINE_EXE "' --seconds 2 --resolution 1280x720 > '" + out.string() +
                              "' 2>&1";
  for (auto _ : state) {
    // The log stamps local wall-clock time of day.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    std::tm local{};
    localtime_r(&now, &local);
    const double startMs = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 +
                           double(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the windowed run failed");
      break;
    }
    std::ifstream log(out);
    double shownMs = -1;
    for (std::string line; std::getline(log, line);)
      if (line.find("First frame of 'Lobby' shown") != std::string::npos) shownMs = StampMs(line);
    if (shownMs < 0) {
      state.SkipWithError("no first lobby frame in the log");
      break;
    }
    state.SetIterationTime((shownMs - startMs + (shownMs < startMs ? 86400000.0 : 0.0)) / 1000.0);
  }
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_WindowedStartToFirstLobbyFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(10));

}  // namespace
