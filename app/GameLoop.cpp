/*
 * Runs the program from opening the profile to closing it, and returns the exit code. Run sets up
 * the profile, the online services, the platform session and the random seed in that order, then
 * lets either a scenario or its own loop call Frame until the run ends, and takes things down
 * again. Scenarios reach the same Frame through LoopScenarioContext. Frame chooses a time step,
 * puts the engine's frame between the session's BeginFrame and EndFrame, and waits for the frame
 * cap. A signal, a quit request or a false from BeginFrame makes Frame return false.
 */
#include "app/GameLoop.hpp"

#include <atomic>
#include <cstdlib>
#include <csignal>
#include <thread>

#include "app/PlatformSession.hpp"
#include "app/SafeStart.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/WebClient.hpp"
#include "game/ads/Analytics.hpp"
#include "game/net/ServerEndpoints.hpp"
#include "engine/storage/Preferences.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/race/DrivePlayback.hpp"
#include "game/race/DriveRecorder.hpp"
#include "game/scenarios/CarTemplates.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace app {
namespace {

// Another server for the online services when asked for, and the trust to reach it.
bool ConfigureOnline(const Options& options, const UserPaths& paths) {
  std::string server = options.server;
  // The command line wins over the environment. An empty variable leaves server empty and so
  // counts as not set.
  if (const char* env = std::getenv("STREETLINE_SERVER"); server.empty() && env) server = env;
  if (!server.empty()) {
    std::string error;
    if (!game::ServerEndpoints::SetOverride(server, error)) {
      engine::log::Error("[GameLoop::Run] {0}", error);
      return false;
    }
    engine::log::Info("[GameLoop::Run] Online services at {0}", server);
  }
  if (!options.caFile.empty()) {
    // Starts from the client's present options and changes one field, so the other settings are
    // passed back as they were.
    auto web = engine::net::WebClient::Get().Options();
    web.caFile = options.caFile;
    if (!engine::net::WebClient::Get().Configure(web)) return false;
  }
  game::Analytics::SetFolder(paths.data);
  game::DriveRecorder::Folder = paths.data;
  return true;
}

// The handler does no more than set this flag, because logging or freeing memory is not allowed
// inside a signal handler. Frame reads it at its start and end, so the shutdown runs as ordinary
// code.
std::atomic<bool> gStopSignal{false};
void OnSignal(int) { gStopSignal = true; }

// Headless frames advance a virtual clock as fast as the machine allows.
constexpr double kHeadlessFrame = 1.0 / 60.0;
// Seconds a windowed start must run before it counts as a good start.
constexpr double kSafeStartSeconds = 3.0;

// Lets a scenario drive the loop from inside its own code: it calls Frame for each step, instead
// of being called once a frame. It holds a reference to the loop and must not outlive it;
// RunScenario keeps it on the stack.
class LoopScenarioContext : public game::ScenarioContext {
 public:
  explicit LoopScenarioContext(GameLoop& loop) : _loop(loop) {}
  bool Frame() override { return _loop.Frame(); }
  double Elapsed() const override { return engine::Time::UnscaledNow(); }
  void StartGame() override { _loop.StartGame(); }
  void Screenshot(const std::string& path) override { _loop.RequestScreenshot(path); }

 private:
  GameLoop& _loop;
};

}  // namespace

// The header keeps both arguments as references, so the caller's objects must outlive the loop.
GameLoop::GameLoop(const Options& options, const UserPaths& paths) : _options(options), _paths(paths) {}
// Defined here because the unique_ptr members need the full types of SafeStart and PlatformSession
// to delete them, and the header only declares those names.
GameLoop::~GameLoop() = default;

void GameLoop::RedirectFirstSceneTo(const std::string& scene) {
  // The handler outlives this call, so its flag is shared on the heap. The flag is set before
  // LoadScene: when the wanted scene arrives, the handler returns at once instead of redirecting
  // again. Loads of the startup scene do not use it up.
  auto done = std::make_shared<bool>(false);
  engine::Runtime::Get().SceneLoaded.Add([scene, done](engine::Scene& loaded) {
    if (*done || loaded.Name() == game::SceneReferences::Instance()->Startup.SceneName()) return;
    *done = true;
    if (loaded.Name() != scene) game::SceneLoader::LoadScene(scene);
  });
}

void GameLoop::StartGame() { game::SceneLoader::LoadScene(game::SceneReferences::Instance()->Startup.SceneName()); }

bool GameLoop::Frame() {
  auto& runtime = engine::Runtime::Get();
  if (runtime.QuitRequested() || gStopSignal) return false;
  using Clock = std::chrono::steady_clock;
  double dt = kHeadlessFrame;
  if (!_options.headless) {
    const auto now = Clock::now();
    // Time since the previous windowed frame; the first one counts from the loop's construction,
    // where _last gets its value.
    dt = std::chrono::duration<double>(now - _last).count();
    _last = now;
  }
  // A replay runs its frames as long as they were recorded.
  if (const auto recorded = game::DrivePlayback::NextFrameSeconds()) dt = *recorded;
  // A scene swapped in at the end of the last frame has started and drawn only by the end of this one.
  const bool sceneStarted = !StartingUp();
  if (!_platform->BeginFrame()) {
    // Makes the quit lasting: a scenario that calls Frame again gets false straight away.
    runtime.RequestQuit();
    return false;
  }
  runtime.Frame(dt);
  // Past the limit this runs on each later frame, and Run calls it once more at the end, so
  // Succeeded has to bear repeated calls.
  if (_safeStart && engine::Time::UnscaledNow() > kSafeStartSeconds) _safeStart->Succeeded();
  // The last frame of a timed run is the one a requested screenshot shows.
  if (!_options.screenshot.empty() && SecondsUsedUp() && !_screenshotTaken) {
    // Asked for after runtime.Frame, when the clock is tested for this frame, and before EndFrame,
    // which takes the picture. The flag keeps a scenario that runs on past its seconds from saving
    // again.
    _platform->RequestScreenshot(_options.screenshot);
    _screenshotTaken = true;
  }
  _platform->EndFrame(dt);
  if (!_firstSceneShown && sceneStarted) {
    _firstSceneShown = true;
    engine::log::Info("[GameLoop::Frame] First frame of '{0}' shown", runtime.ActiveScene().Name());
  }
  const double waited = _options.headless ? 0.0 : WaitForFrameCap();
  const auto end = Clock::now();
  // The first frame has no earlier end to measure from and only sets the mark. After that a frame
  // is counted from end to end: 20 ms with 8 ms of waiting is recorded as 20 ms, of which 12 ms
  // were work.
  if (_lastFrameEnd != Clock::time_point{}) {
    const double frame = std::chrono::duration<double>(end - _lastFrameEnd).count();
    _frameStats.Add(frame, frame - waited);
  }
  _lastFrameEnd = end;
  return !runtime.QuitRequested() && !gStopSignal;
}

bool GameLoop::StartingUp() const {
  auto& runtime = engine::Runtime::Get();
  return runtime.IsLoadingScene() ||
         runtime.ActiveScene().Name() == game::SceneReferences::Instance()->Startup.SceneName();
}

double GameLoop::WaitForFrameCap() {
  using Clock = std::chrono::steady_clock;
  const int cap = _platform->FrameCap();
  // Start-up and loading draw their progress as fast as they can.
  if (cap <= 0 || StartingUp()) {
    // Forgets the old deadline, so the first capped frame afterwards begins a new series.
    _nextFrameDue = {};
    return 0;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
  const auto now = Clock::now();
  // Deadlines follow each other so the average rate holds; a long stall starts them over.
  if (_nextFrameDue == Clock::time_point{} || now - _nextFrameDue > period) _nextFrameDue = now;
  // With a cap of 50 the period is 20 ms. If the last deadline was 100 and it is now 112, the next
  // is 120 and the sleep 8 ms. If it is now 130, more than one period late, the series restarts at
  // 130 and the next deadline is 150.
  _nextFrameDue += period;
  if (_nextFrameDue <= now) return 0;
  std::this_thread::sleep_until(_nextFrameDue);
  // Measures the real sleep, which can be longer than asked, so that Frame does not count the
  // excess as work.
  return std::chrono::duration<double>(Clock::now() - now).count();
}

void GameLoop::RequestScreenshot(const std::string& path) {
  if (_options.headless) return;
  _platform->RequestScreenshot(path);
}

// Without --seconds this stays false. With --seconds 0 the loop in Run still makes one frame,
// because it asks only after Frame.
bool GameLoop::SecondsUsedUp() const { return _options.seconds && engine::Time::UnscaledNow() >= *_options.seconds; }

int GameLoop::RunScenario() {
  if (!game::ScenarioRegistry::Has(_options.scenario)) {
    std::string names;
    for (const auto& n : game::ScenarioRegistry::Names()) names += (names.empty() ? "" : ", ") + n;
    engine::log::Error("[GameLoop::RunScenario] Unknown scenario '{0}' (known: {1})", _options.scenario, names);
    return 2;
  }
  // A negative id means that no car was chosen, so there is nothing to look up.
  if (_options.carId >= 0 && !game::CarTemplates::Exists(_options.carId)) {
    std::string ids;
    for (int id : game::CarTemplates::KnownIds()) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    engine::log::Error("[GameLoop::RunScenario] Unknown car {0} for --car (known: {1})", _options.carId, ids);
    return 2;
  }
  LoopScenarioContext context(*this);
  context.options.carId = _options.carId;
  context.options.speedKph = _options.speedKph;
  context.options.race = _options.race;
  context.options.driver = _options.driver;
  // Here an absent --seconds and --seconds 0 become the same value, 0.
  context.options.seconds = _options.seconds.value_or(0);
  context.options.screenshot = _options.screenshot;
  context.options.stageShots = _options.stageShots;
  context.options.plot = _options.plot;
  context.options.replay = _options.replay;
  context.options.from = _options.from;
  context.options.to = _options.to;
  return game::ScenarioRegistry::Run(_options.scenario, context);
}

// Returns 2 for a refused setting, unknown scene, scenario or car, 1 when the platform cannot
// start, and otherwise the scenario's own code or 0.
int GameLoop::Run() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  auto& runtime = engine::Runtime::Get();
  runtime.SetHeadless(_options.headless);
  const std::string profile = _paths.data + "/profile.db";
  // A replay plays on a profile of its own and leaves the player's as it was.
  if (!_options.replay.empty()) engine::Preferences::OpenInMemory();
  else if (!engine::Preferences::Open(profile))
    engine::log::Error("[GameLoop::Run] The profile '{0}' can't be used; progress of this run will not be kept", profile);
  if (!ConfigureOnline(_options, _paths)) {
    engine::Preferences::Close();
    return 2;
  }
  // One transaction per frame: a crash loses at most the frame it happened in.
  runtime.FrameEnded.Add([] { engine::Preferences::Flush(); });
  // Besides its timer, the profile's backup follows every change of scene.
  runtime.SceneLoaded.Add([](engine::Scene&) { engine::Preferences::Get().BackUp(); });
  // A copy, because a safe start changes the window settings below, while the rest of the loop
  // goes on reading the user's own options.
  _platformOptions = _options;
  if (!_options.headless) {
    _safeStart = std::make_unique<SafeStart>(_paths.state);
    if (_safeStart->Begin()) {
      engine::log::Warning("[GameLoop::Run] The last start did not get going; this one opens a plain 1280x720 window");
      // Setting these also makes PlatformSession ignore the first resolution it is sent, so the
      // plain window is not changed back at once.
      _platformOptions.fullscreen = false;
      _platformOptions.width = 1280;
      _platformOptions.height = 720;
    }
  }
  _platform = std::make_unique<PlatformSession>(_platformOptions, _paths);
  if (!_platform->Start()) {
    engine::log::Error("[GameLoop::Run] No window could be opened (see above); try --headless or check the display");
    engine::Preferences::Close();
    return 1;
  }
  if ((!_options.screenshot.empty() || !_options.stageShots.empty()) && _options.headless)
    engine::log::Warning("[GameLoop::Run] Screenshots need a window; nothing is saved in a headless run");
  for (const std::string& warning : UsageWarnings(_options)) engine::log::Warning("[GameLoop::Run] {0}", warning);

  // A scripted run repeats exactly; a player's run differs from the last one.
  game::GameRandom::SetSeed(_options.seed ? *_options.seed
                                          : (_options.scenario.empty() ? game::GameRandom::SystemSeed() : 0u));
  // Giving this number to --seed starts another run from the same seed.
  engine::log::Info("[GameLoop::Run] Random seed {0}", game::GameRandom::Seed());
  int code = 0;
  _frameStats.Start();
  if (!_options.scene.empty()) {
    if (!runtime.SceneExists(_options.scene)) {
      std::string names;
      for (const auto& n : runtime.SceneNames()) names += (names.empty() ? "" : ", ") + n;
      engine::log::Error("[GameLoop::Run] Scene '{0}' does not exist (known: {1})", _options.scene, names);
      engine::Preferences::Close();
      return 2;
    }
    // Must come before the scenario or StartGame loads anything, or the handler would miss the
    // first scene.
    RedirectFirstSceneTo(_options.scene);
  }
  if (!_options.scenario.empty()) {
    code = RunScenario();
  } else {
    StartGame();
    while (Frame() && !SecondsUsedUp()) {
    }
  }
  engine::log::Info("[GameLoop::Run] Quit after {0} frames, {1:.2f} s", engine::Time::FrameCount(),
                    engine::Time::UnscaledNow());
  if (_options.fpsReport || (!_options.headless && _options.seconds))
    engine::log::Info("[GameLoop::Run] Frames: {0}", _frameStats.Summary().ToString());
  if (_safeStart) _safeStart->Succeeded();  // a clean quit is a good start too
  // Scene objects go before the renderer and window they draw with.
  engine::Runtime::Reset();
  engine::net::WebClient::Reset();
  game::SingletonRegistry::ResetAll();
  engine::UiSystem::Reset();
  _platform.reset();
  // Closed after the other parts, so anything saved while they shut down still finds the profile
  // open.
  engine::Preferences::Close();
  return code;
}

}  // namespace app
