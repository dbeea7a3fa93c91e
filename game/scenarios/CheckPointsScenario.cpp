// `--scenario checkpoints`: a scripted tour of every currency pick-up, jump
// ramp and speed trap in the city, each taken once; then the gameplay scene
// is loaded again on the same profile and the tour repeated, and nothing may
// pay a second time. Prints what each checkpoint paid (soft and hard currency
// together, with any jump pay on the way) and a summary.
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserData.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/race/CheckPoint.hpp"
#include "game/race/CheckPointManager.hpp"
#include "game/race/CurrencyCheckPoint.hpp"
#include "game/race/JumpCheckPoint.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/SpeedCheckPoint.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/session/GameController.hpp"
#include "game/ui/WindowType.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace game {
namespace {

struct Tour {
  int visited = 0, paid = 0, completed = 0;
  long earned = 0;
};

// Answers whatever the checkpoint asks: the ad prompt is accepted, the doubling declined.
void AnswerPrompts(ScenarioDriver& flow) {
  if (ScenarioDriver::CurrentIs(WindowType::RewardInteraction)) flow.Click(ScenarioDriver::Child("Panel/Accept"));
  if (ScenarioDriver::CurrentIs(WindowType::DoubleReward)) flow.Click(ScenarioDriver::Child("Panel/Buttons/No"));
}

// Drives `car` through the checkpoint: the approach, the entry speed and what to wait for depend on its kind.
void Visit(ScenarioDriver& flow, CarController& car, CheckPoint& point) {
  engine::Transform& t = point.GetTransform();
  const glm::vec3 forward = t.Forward();
  float runUp = 25, speed = 12;
  if (auto* speedTrap = dynamic_cast<SpeedCheckPoint*>(&point)) {
    speed = (static_cast<float>(speedTrap->_item ? speedTrap->_item->SpeedKph : 100) + 12) / 3.6f;
    runUp = 20;
  } else if (dynamic_cast<JumpCheckPoint*>(&point)) {
    // From the foot of the ramp, fast enough for the longest jump.
    runUp = 30;
    speed = 50;
  }
  glm::vec3 from = t.Position() - forward * runUp;
  from.y = 0;
  car.ResetToRoad(from, t.Rotation());
  flow.Frame();
  if (engine::Rigidbody* rb = car.RB()) rb->SetVelocity(forward * speed);
  ScriptedDriver driver;
  driver.acceleration = 1;
  car.MovementControl = &driver;
  flow.Wait(0.1);
  // Until it has settled after the volume (and after a landing for jumps).
  const double until = flow.Context().Elapsed() + 6;
  while (flow.Context().Elapsed() < until && !point.IsCompleted) {
    AnswerPrompts(flow);
    if (!flow.Frame()) break;
  }
  for (int i = 0; i < 20; ++i) {
    AnswerPrompts(flow);
    flow.Frame();
  }
  car.MovementControl = nullptr;
}

bool RunTour(ScenarioDriver& flow, const std::string& round, Tour& tour) {
  GameController* game = GameController::Instance();
  CarController* car = game ? game->CarController : nullptr;
  RaceScene* scene = RaceScene::Instance();
  if (!car || !scene || !scene->CheckPoints) return false;
  auto money = [] { return UserData::Instance().SoftAmount().Value() + UserData::Instance().HardAmount().Value(); };
  std::vector<engine::Ref<CheckPoint>> points;
  // Every kind but the races, whether open or already completed (a completed one is inactive).
  for (CheckPoint* point : scene->CheckPoints->GetComponentsInChildren<CheckPoint>(true))
    if (point->Id() / 100 <= 3) points.emplace_back(point);
  bool bannerShot = false;
  for (auto& ref : points) {
    CheckPoint* point = ref.Get();
    if (!point) continue;
    if (!bannerShot && !point->IsCompleted && dynamic_cast<JumpCheckPoint*>(point)) {
      // The ramp and its sign from the run-up, as a player comes to it.
      bannerShot = true;
      engine::Transform& t = point->GetTransform();
      glm::vec3 from = t.Position() - t.Forward() * 45.0f + t.Right() * 3.0f;
      from.y = 0;
      car->ResetToRoad(from, t.Rotation());
      flow.Wait(1.0);
      flow.Stage("jump-banner", fmt::format(R"("id":{})", point->Id()));
    }
    ++tour.visited;
    const int before = money();
    const bool wasOpen = !point->IsCompleted;
    if (wasOpen) Visit(flow, *car, *point);
    // A reward offered for an ad pays nothing while no ad is loaded yet: come round once more, as a player would.
    if (wasOpen && !point->IsCompleted) {
      flow.Wait(3.0);
      Visit(flow, *car, *point);
    }
    const int paid = money() - before;
    if (paid > 0) ++tour.paid;
    if (point->IsCompleted) ++tour.completed;
    tour.earned += paid;
    flow.Context().Print(fmt::format(R"({{"scenario":"checkpoints","round":"{}","id":{},"open":{},"paid":{},"completed":{}}})",
                                     round, point->Id(), wasOpen, paid, point->IsCompleted));
  }
  return true;
}

int RunCheckPoints(ScenarioContext& context) {
  ScenarioDriver flow(context, "checkpoints");
  context.StartGame();
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  if (!context.RunUntilScene(gameplay)) return flow.Stop("the '" + gameplay + "' scene never came (start with --scene " + gameplay + ")");
  context.Frame();
  Tour first, second;
  if (!RunTour(flow, "first", first)) return flow.Stop("no player car or checkpoints");
  flow.Stage("toured", fmt::format(R"("paid":{},"earned":{})", first.paid, first.earned));
  if (flow.TimeUp()) return flow.Stop("out of time before the second round");
  // The same profile, the scene made anew: completions come from the store.
  SceneLoader::LoadScene(gameplay);
  context.Frame();  // the swap happens at the end of this frame
  if (!flow.WaitForScene(gameplay, 30)) return flow.Stop("the scene did not come back");
  flow.Wait(0.5);
  if (!RunTour(flow, "again", second)) return flow.Stop("no player car or checkpoints after the reload");
  context.Print(fmt::format(
      R"({{"summary":"checkpoints","visited":{},"paid":{},"completed":{},"earned":{},"paid_again":{},"earned_again":{}}})",
      first.visited, first.paid, first.completed, first.earned, second.paid, second.earned));
  return second.paid == 0 ? 0 : 1;
}

}  // namespace

STREETLINE_SCENARIO("checkpoints", RunCheckPoints);

}  // namespace game
