// Process start to the lobby scene, headless: the whole start-up pipeline.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace
