// `--scenario city-drive`: the normal start, then the player's car driven down
// the avenue by a scripted driver; prints where it got to.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/session/GameController.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace game {
namespace {

constexpr double kDefaultSeconds = 10;
constexpr float kCruiseKph = 70;

int RunCityDrive(ScenarioContext& context) {
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  const std::string lobby = SceneReferences::Instance()->Lobby.SceneName();
  auto& runtime = engine::Runtime::Get();
  // --car picks the car for this drive only: the profile's current car stays as it was.
  const int carId = context.options.carId;
  const auto loaded = runtime.SceneLoaded.Add([&gameplay, carId](engine::Scene& scene) {
    if (carId >= 0 && scene.Name() == gameplay) GameController::CurrentCarId = [carId] { return carId; };
  });
  context.StartGame();
  // From the lobby, where a normal start ends, straight on to the drive.
  bool asked = false, arrived = false;
  for (const double until = context.Elapsed() + 30; !arrived && context.Elapsed() < until && context.Frame();) {
    const std::string& active = runtime.ActiveScene().Name();
    if (active == lobby && !asked) asked = true, SceneLoader::LoadScene(gameplay);
    arrived = active == gameplay;
  }
  runtime.SceneLoaded.Remove(loaded);
  if (!arrived) {
    engine::log::Error("[CityDriveScenario] The '{0}' scene never came", gameplay);
    return 1;
  }
  context.Frame();  // the scene's Start runs: the car exists after this
  GameController* game = GameController::Instance();
  CarController* car = game ? game->CarController : nullptr;
  if (!car) {
    engine::log::Error("[CityDriveScenario] No player car in the gameplay scene");
    return 1;
  }
  ScriptedDriver driver;
  car->MovementControl = &driver;
  const glm::vec3 start = car->GetTransform().Position();
  const glm::vec3 heading = car->GetTransform().Forward();
  const double seconds = context.options.seconds > 0 ? context.options.seconds : kDefaultSeconds;
  const double begin = context.Elapsed();
  double nextLine = 0;
  float topKph = 0;
  // The HUD changes a few things a frame: the layout passes must walk only those.
  const std::uint64_t rectsBefore = engine::UiSystem::Get().RectsLaidOut();
  int frames = 0;
  while (context.Elapsed() - begin < seconds) {
    // Hold the starting heading and a city speed.
    const glm::vec3 forward = car->GetTransform().Forward();
    const float error = glm::degrees(std::atan2(glm::cross(forward, heading).y, glm::dot(forward, heading)));
    driver.horizontal = std::clamp(error / 15.0f, -1.0f, 1.0f);
    driver.acceleration = car->SpeedInKph() < kCruiseKph ? 1.0f : 0.0f;
    driver.brakeReverse = car->SpeedInKph() > kCruiseKph + 10 ? 0.5f : 0.0f;
    if (!context.Frame()) break;
    ++frames;
    topKph = std::max(topKph, car->SpeedInKph());
    if (context.Elapsed() - begin >= nextLine) {
      nextLine += 1;
      const glm::vec3 p = car->GetTransform().Position();
      context.Print(fmt::format(R"({{"scenario":"city-drive","t":{:.1f},"kph":{:.1f},"gear":{},"x":{:.1f},"z":{:.1f}}})",
                                context.Elapsed() - begin, car->SpeedInKph(), car->CurrentGear(), p.x, p.z));
    }
  }
  const float distance = glm::length(car->GetTransform().Position() - start);
  const double rectsPerFrame =
      static_cast<double>(engine::UiSystem::Get().RectsLaidOut() - rectsBefore) / std::max(frames, 1);
  context.Print(fmt::format(
      R"({{"summary":"city-drive","car":{},"distance_m":{:.1f},"top_kph":{:.1f},"ui_rects_per_frame":{:.1f}}})",
      GameController::ResolveCurrentCarId(), distance, topKph, rectsPerFrame));
  return distance > 10 ? 0 : 1;
}

}  // namespace

STREETLINE_SCENARIO("city-drive", RunCityDrive);

}  // namespace game
