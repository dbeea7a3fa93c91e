// The gameplay scene headless, after its load: the city, the player's car with
// its engine running (held on the handbrake, so the workload stays the same
// through the timed loop) and the traffic kept at its 40 cars round it
// (removed cars are replaced). Three runs split one physics step's cost:
//   traffic:40       the whole scene, reported as times real time;
//   traffic:0        the same without traffic: the difference over 40 is one traffic car-step;
//   traffic:0 + no player car: the difference to the run before is the player's car-step.
// Run: streetline_bench --benchmark_filter=GameplayTraffic --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bench/InstructionCounter.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/storage/Preferences.hpp"
#include "engine/traffic/TrafficSystem.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/PreferencesDataHandler.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/session/GameController.hpp"
#include "game/traffic/TrafficController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace {

constexpr double kStep = 0.02;
// Fixed, so callgrind's count over the timed steps divides by it (see bench/InstructionCounter.hpp).
constexpr int kTimedSteps = 1000;

struct GameplayScene {
  game::ScriptedDriver driver;
  game::CarController* car = nullptr;
  engine::TrafficSystem* traffic = nullptr;

  bool Load() {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    engine::Preferences::OpenInMemory();
    game::GameCatalogs::Instance().Init();
    auto handler = std::make_shared<game::PreferencesDataHandler>();
    game::UserOptions::Instance().Init(handler);
    game::UserData::Instance().Init(handler);
    game::UserUpgrades::Instance().Init(handler);
    game::UserStatistics::Instance().Init(handler);
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.SetHeadless(true);
    if (!runtime.LoadScene("Gameplay")) return false;
    for (int i = 0; i < 5; ++i) runtime.Frame(kStep);
    game::GameController* game = game::GameController::Instance();
    game::TrafficController* controller = game::TrafficController::Instance();
    if (!game || !game->CarController || !controller || !controller->Traffic()) return false;
    car = game->CarController;
    traffic = controller->Traffic();
    driver.handBrake = true;
    driver.acceleration = 0.2f;  // the engine works against the handbrake, as at a red light
    car->MovementControl = &driver;
    // The scene goes before the runtime's own statics do.
    std::atexit([] {
      engine::Runtime::Reset();
      game::SingletonRegistry::ResetAll();
    });
    return true;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kStep);
  }
};

GameplayScene* Scene() {
  static std::unique_ptr<GameplayScene> scene = [] {
    auto s = std::make_unique<GameplayScene>();
    return s->Load() ? std::move(s) : nullptr;
  }();
  return scene.get();
}

[[gnu::noinline]] void GameplayTrafficTimedSteps(benchmark::State& state, bench::InstructionCounter& counter,
                                                 std::uint64_t& instructions) {
  for (auto _ : state) {
    counter.Start();
    engine::Runtime::Get().Frame(kStep);
    instructions += counter.Stop();
  }
}

void GameplayTraffic(benchmark::State& state) {
  GameplayScene* scene = Scene();
  if (!scene) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  const int cars = static_cast<int>(state.range(0));
  const bool player = state.range(1) != 0;
  scene->car->GetGameObject()->SetActive(player);
  scene->traffic->SetDensity(cars);
  scene->Steps(cars > 0 ? 500 : 100);  // fill up (or empty) and settle
  bench::InstructionCounter counter;
  std::uint64_t instructions = 0;
  GameplayTrafficTimedSteps(state, counter, instructions);
  const double steps = static_cast<double>(state.iterations());
  state.counters["alive"] = static_cast<double>(scene->traffic->Cars().size());
  state.counters["times_real_time"] =
      benchmark::Counter(steps * kStep, benchmark::Counter::kIsRate);
  if (counter.Available()) state.counters["instructions_per_step"] = static_cast<double>(instructions) / steps;
  scene->car->GetGameObject()->SetActive(true);
}

}  // namespace

BENCHMARK(GameplayTraffic)
    ->ArgNames({"traffic", "player"})
    ->Args({40, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMicrosecond);
