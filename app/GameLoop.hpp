#pragma once
#include <chrono>
#include <memory>

#include "app/CommandLine.hpp"
#include "app/UserPaths.hpp"
#include "engine/core/FrameStats.hpp"

namespace app {

class PlatformSession;
class SafeStart;

// Starts the game at its startup scene (or runs a scenario) and runs frames until it quits.
class GameLoop {
 public:
  GameLoop(const Options& options, const UserPaths& paths);
  ~GameLoop();
  int Run();

  // One frame: real time when windowed, a fixed virtual 1/60 s when headless.
  bool Frame();
  void StartGame();
  // Saves the frame being made as a PNG; nothing in a headless run.
  void RequestScreenshot(const std::string& path);

 private:
  int RunScenario();
  void RedirectFirstSceneTo(const std::string& scene);
  bool SecondsUsedUp() const;
  bool StartingUp() const;
  // Sleeps what is left of the frame under the chosen frame cap; the seconds slept.
  double WaitForFrameCap();
  const Options& _options;
  const UserPaths& _paths;
  Options _platformOptions;
  std::unique_ptr<SafeStart> _safeStart;
  std::unique_ptr<PlatformSession> _platform;
  bool _screenshotTaken = false;
  bool _firstSceneShown = false;  // the first frame past start-up was logged (start-up time is read from it)
  std::chrono::steady_clock::time_point _last = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point _lastFrameEnd{}, _nextFrameDue{};
  engine::FrameStats _frameStats;
};

}  // namespace app
