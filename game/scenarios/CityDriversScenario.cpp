// `--scenario city-drivers`: the gameplay scene's show cars seen up close. The
// player's car is put beside the first drift loop and watches a lap, then in
// front of a parked police car, which sees it and comes for it. The summary
// gives the drift car's widest slide and how near the police car came.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/ai/DriftAIControl.hpp"
#include "game/ai/PursuitAIControl.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/session/CityAIDrivers.hpp"
#include "game/session/GameController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace game {
namespace {

// Puts the player's car `from` metres off `at` (flat), facing it.
void PlaceFacing(CarController& car, const glm::vec3& at, const glm::vec3& from) {
  const glm::vec3 position = at + from;
  const glm::vec3 to = -from;
  car.ResetToRoad(position + glm::vec3(0, 0.4f, 0), glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0)));
}

int RunCityDrivers(ScenarioContext& context) {
  context.StartGame();
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  ScenarioDriver stages(context, "city-drivers");
  if (!context.RunUntilScene(gameplay)) return stages.Stop("no gameplay scene (start with --scene Gameplay)");
  context.Frame();
  GameController* game = GameController::Instance();
  CityAIDrivers* drivers = CityAIDrivers::Instance();
  CarController* car = game ? game->CarController : nullptr;
  if (!car || !drivers) return stages.Stop("the gameplay scene has no player car or no city drivers");
  DriftAIControl* drift = nullptr;
  PursuitAIControl* police = nullptr;
  for (const CityAIDrivers::Driver& d : drivers->Drivers()) {
    if (engine::GameObject* object = d.car.Get()) {
      if (!drift) drift = object->GetComponent<DriftAIControl>();
      if (!police && d.pursuit) police = d.pursuit;
    }
  }
  if (!drift || !police) return stages.Stop("no drift or no police car in the city");
  ScriptedDriver held;
  held.handBrake = true;
  car->MovementControl = &held;

  // Beside the drift loop, looking across it.
  const AIPath* loop = drift->Path.Get();
  glm::vec3 centre(0.0f);
  for (const glm::vec3& p : loop->Points()) centre += p / static_cast<float>(loop->Points().size());
  const glm::vec3 start = loop->Points().front();
  PlaceFacing(*car, centre, (start - centre) * 1.6f);
  float widest = 0;
  for (int shot = 0; shot < 3; ++shot) {
    for (int i = 0; i < 250; ++i) {
      if (!context.Frame()) return stages.Stop("drift");
      if (const CarController* d = drift->Car) widest = std::max(widest, std::abs(d->VelocityAngle()));
    }
    stages.Stage("drift-" + std::to_string(shot), fmt::format(R"("slide":{:.0f})", widest));
  }

  // Twenty metres in front of a parked police car: it sees the car at once and comes.
  const engine::Transform& p = police->GetTransform();
  PlaceFacing(*car, p.Position(), p.Forward() * 22.0f);
  float closest = 1e9f;
  for (int i = 0; i < 150; ++i) {
    if (!context.Frame()) return stages.Stop("police");
    closest = std::min(closest, glm::distance(p.Position(), car->GetTransform().Position()));
    if (i == 35) stages.Stage("police");
  }
  context.Print(fmt::format(R"({{"summary":"city-drivers","drift_widest_slide":{:.0f},"police_chasing":{},"police_closest_m":{:.1f}}})",
                            widest, police->InPursuit, closest));
  return widest > 20 && police->InPursuit ? 0 : 1;
}

}  // namespace

STREETLINE_SCENARIO("city-drivers", RunCityDrivers);

}  // namespace game
