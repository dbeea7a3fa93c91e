#include "app/GameLoop.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/SceneReferences.hpp"
#include "game/core/SingletonRegistry.hpp"

namespace app {
namespace {

std::atomic<bool> gStopSignal{false};
void OnSignal(int) { gStopSignal = true; }

// Headless frames advance a virtual clock as fast as the machine allows.
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kFrameBudget = 1.0 / 60.0;

}  // namespace

void GameLoop::RedirectFirstSceneTo(const std::string& scene) {
  auto& runtime = engine::Runtime::Get();
  auto done = std::make_shared<bool>(false);
  runtime.SceneLoaded.Add([scene, done](engine::Scene& loaded) {
    if (*done || loaded.Name() == game::SceneReferences::Instance()->Startup.SceneName()) return;
    *done = true;
    if (loaded.Name() != scene) game::SceneLoader::LoadScene(scene);
  });
}

int GameLoop::Run() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  auto& runtime = engine::Runtime::Get();
  runtime.SetHeadless(_options.headless);

  const std::string startup = game::SceneReferences::Instance()->Startup.SceneName();
  if (!_options.scene.empty()) {
    if (!runtime.SceneExists(_options.scene)) {
      engine::log::Error("[GameLoop::Run] Scene '{0}' does not exist", _options.scene);
      return 2;
    }
    RedirectFirstSceneTo(_options.scene);
  }
  game::SceneLoader::LoadScene(startup);

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!runtime.QuitRequested() && !gStopSignal) {
    double dt = kHeadlessFrame;
    if (!_options.headless) {
      const auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    runtime.Frame(dt);
    if (_options.seconds && engine::Time::UnscaledNow() >= *_options.seconds) break;
    if (!_options.headless) {
      const double spent = std::chrono::duration<double>(Clock::now() - last).count();
      if (spent < kFrameBudget) std::this_thread::sleep_for(std::chrono::duration<double>(kFrameBudget - spent));
    }
  }
  engine::log::Info("[GameLoop::Run] Quit after {0} frames, {1:.2f} s", engine::Time::FrameCount(),
                    engine::Time::UnscaledNow());
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
  return 0;
}

}  // namespace app
