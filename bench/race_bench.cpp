// A whole bot race (the player and four bots) as a whole process, headless:
// simulated seconds per wall-clock second, CPU seconds and peak resident
// memory of the run, beside a reference figure for an open-source racing
// simulator that is quoted here, not measured (it is not run on this machine).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <string>

namespace {

// Quoted: a quick race of five robots, headless, 113x to 186x real time depending on load, 20 MiB.
constexpr double kQuotedFastestTimes = 186;
constexpr double kQuotedMiB = 20;

void BM_BotRaceWholeProcess(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / ("streetline-bench-race-" + std::to_string(::getpid()));
  const auto out = home / "out.txt";
  double wall = 0, simulated = 0, cpu = 0;
  long peakKiB = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("STREETLINE_HOME", home.c_str(), 1);
      std::freopen(out.c_str(), "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execl(STREETLINE_EXE, STREETLINE_EXE, "--headless", "--scene", "Gameplay", "--scenario", "bot-race", "--race",
            "501", "--driver", "strong", "--log-level", "warning", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    peakKiB = std::max(peakKiB, usage.ru_maxrss);
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    // The whole run in game time: the race's time plus the drive to the arch and the countdown.
    // Read by hand: std::regex trips the compiler's uninitialised-use warning in the sanitizer build.
    const std::string s = text.str();
    constexpr std::string_view kFinished = R"("stage":"finished","t":)";
    const std::size_t at = s.find(kFinished);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
      state.SkipWithError("the bot race did not run to its end");
      break;
    }
    simulated += std::strtod(s.c_str() + at + kFinished.size(), nullptr);
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["sim_s_per_cpu_s"] = simulated / cpu;
  state.counters["cpu_s"] = cpu / double(state.iterations());
  state.counters["peak_MiB"] = double(peakKiB) / 1024.0;
  state.counters["quoted_ref_x_real_time"] = kQuotedFastestTimes;
  state.counters["quoted_ref_MiB"] = kQuotedMiB;
  state.counters["ratio_to_quoted"] = simulated / wall / kQuotedFastestTimes;
  state.SetLabel("reference figures are quoted (an open-source simulator, 5 robots, upper figure), not measured here");
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_BotRaceWholeProcess)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
