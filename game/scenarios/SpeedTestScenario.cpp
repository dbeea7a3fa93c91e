// `--scenario speed-test`: the normal start, then the lobby's test mode (as a
// test build shows it) onto the speed-test strip, full throttle from the start
// line; prints the strip's own stopwatch figures. --car picks the car, --seconds
// the length of the run (the screenshot of --screenshot is its last frame).
#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/session/GameController.hpp"
#include "game/session/SpeedTestController.hpp"
#include "game/ui/WindowsController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace game {
namespace {

constexpr double kDefaultSeconds = 30;

std::string Json(const std::optional<double>& seconds) {
  return seconds ? fmt::format("{:.2f}", *seconds) : std::string("null");
}

int RunSpeedTest(ScenarioContext& context) {
  ScenarioDriver flow(context, "speed-test");
  const SceneReferences& scenes = *SceneReferences::Instance();
  const std::string lobby = scenes.Lobby.SceneName(), strip = scenes.TestSpeed.SceneName();
  auto& runtime = engine::Runtime::Get();
  const int carId = context.options.carId;
  const auto loaded = runtime.SceneLoaded.Add([&strip, carId](engine::Scene& scene) {
    if (carId >= 0 && scene.Name() == strip) GameController::CurrentCarId = [carId] { return carId; };
  });
  // The test button shows only in test builds.
  GameSettings::Instance()->IsTest = true;
  context.StartGame();
  flow.Stage("startup");
  if (!flow.WaitForScene(lobby) || !flow.WaitFor([] { return ScenarioDriver::CurrentIs(WindowType::Lobby); }, 5))
    return flow.Stop("The lobby never came");
  if (!flow.Click(ScenarioDriver::Child("PlayButton")) || !flow.WaitForWindow(WindowType::Multiplayer))
    return flow.Stop("Play did not open the mode window");
  if (!flow.Click(ScenarioDriver::Find("Test"))) return flow.Stop("No test mode button");
  if (!flow.WaitForScene(strip)) return flow.Stop("The speed-test strip never came");
  runtime.SceneLoaded.Remove(loaded);
  if (!flow.Frame()) return flow.Stop("Stopped on the strip");  // the scene's Start runs: the car exists after this
  GameController* game = GameController::Instance();
  CarController* car = game ? game->CarController : nullptr;
  auto timers = runtime.ActiveScene().FindObjectsOfType<SpeedTestController>();
  if (!car || timers.empty()) return flow.Stop("The strip has no player car or no stopwatch");
  const SpeedTestController& timer = *timers.front();
  flow.Stage("strip");
  // Let the car settle on its springs before the clock starts.
  ScriptedDriver driver;
  car->MovementControl = &driver;
  const double settle = context.Elapsed() + 1;
  while (context.Elapsed() < settle && context.Frame()) {}
  driver.acceleration = 1;
  const double seconds = context.options.seconds > 0 ? context.options.seconds : kDefaultSeconds;
  const double end = context.Elapsed() + seconds;
  while (context.Elapsed() < end && context.Frame()) {}
  if (!context.options.screenshot.empty()) context.Screenshot(context.options.screenshot);
  context.Frame();
  const SpeedRunFigures& f = timer.Figures();
  context.Print(fmt::format(
      R"({{"summary":"speed-test","car":{},"zero_to_100_s":{},"top_kph":{:.1f},"run_s":{:.2f},"run_m":{:.1f},"m60_s":{},"m160_s":{},"m250_s":{},"m402_s":{}}})",
      GameController::ResolveCurrentCarId(), Json(f.zeroToHundred), f.topKph, f.seconds, f.metres,
      Json(f.distanceSeconds[0]), Json(f.distanceSeconds[1]), Json(f.distanceSeconds[2]), Json(f.distanceSeconds[3])));
  return f.started && f.zeroToHundred ? 0 : 1;
}

}  // namespace

STREETLINE_SCENARIO("speed-test", RunSpeedTest);

}  // namespace game
