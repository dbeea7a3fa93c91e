// `--replay FILE`: the drive of a replay file run again from its seed, car and
// upgrades on a profile of its own, the recorded inputs on the recorded frames;
// the summary's hash of every car's final state matches the recorded run's.
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/race/CheckPointManager.hpp"
#include "game/race/DrivePlayback.hpp"
#include "game/race/DriveReplay.hpp"
#include "game/race/RaceCheckPoint.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RaceMember.hpp"
#include "game/race/RaceScene.hpp"
#include "game/scenarios/RaceStateHash.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/session/GameController.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {
namespace {

RaceCheckPoint* FindRace(int id) {
  RaceScene* scene = RaceScene::Instance();
  if (!scene || !scene->CheckPoints) return nullptr;
  for (CheckPoint* point : scene->CheckPoints->CheckPoints())
    if (point->Id() == id) return dynamic_cast<RaceCheckPoint*>(point);
  return nullptr;
}

// The things done to the car from outside the frames, before the frame they came before.
bool Apply(const ReplayAction& action, CarController& car, std::string& error) {
  if (action.kind == ReplayAction::Kind::Place) {
    car.ResetToRoad(action.position, action.rotation);
    return true;
  }
  RaceCheckPoint* race = FindRace(action.raceId);
  if (!race) {
    error = fmt::format("the replay's race {0} is not in this city", action.raceId);
    return false;
  }
  race->OnAcceptClicked();
  return true;
}

int RunReplay(ScenarioContext& context) {
  ScenarioDriver flow(context, "replay");
  auto replay = std::make_shared<DriveReplay>();
  std::string error;
  if (!DriveReplay::Read(context.options.replay, *replay, error)) {
    engine::log::Error("[ReplayScenario] {0}", error);
    return 2;
  }
  GameRandom::SetSeed(replay->seed);
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  // The recorded car and upgrades for this drive only, over what the profile's start-up set.
  const auto loaded = engine::Runtime::Get().SceneLoaded.Subscribe([&gameplay, replay](engine::Scene& scene) {
    if (scene.Name() != gameplay) return;
    if (replay->carId > 0) GameController::CurrentCarId = [id = replay->carId] { return id; };
    CarController::UpgradesSource = [upgrades = replay->upgrades] { return upgrades; };
    DrivePlayback::Pending = std::shared_ptr<const DriveReplay>(replay);
  });
  flow.Stage("loaded", fmt::format(R"("file":"{}","frames":{},"race":{})", context.options.replay,
                                   replay->frames.size(), replay->raceId));

  RaceStateHash raceHash;
  bool finished = false;
  double raceStart = -1, nextLine = 0;
  auto started = RaceController::Events().onStart.Subscribe([&](RaceController&) {
    raceStart = engine::Time::Now();
    flow.Stage("race-start");
  });
  auto ended = RaceController::Events().onFinish.Subscribe([&](RaceController&) { finished = true; });

  context.StartGame();
  if (!context.RunUntilScene(gameplay)) return flow.Stop("the '" + gameplay + "' scene never came (start with --scene " + gameplay + ")");
  std::size_t nextAction = 0;
  for (;;) {
    DrivePlayback* playback = DrivePlayback::Current();
    if (playback) {
      if (playback->Done() || finished) break;
      GameController* game = GameController::Instance();
      // The race scenario's telemetry, so a replay can be laid beside its recording.
      if (raceStart >= 0 && engine::Time::Now() - raceStart >= nextLine && game && game->CarController) {
        nextLine += 10;
        const glm::vec3 p = game->CarController->GetTransform().Position();
        context.Print(fmt::format(R"({{"scenario":"race","t":{:.1f},"kph":{:.0f},"x":{:.0f},"z":{:.0f}}})",
                                  engine::Time::Now() - raceStart, game->CarController->SpeedInKph(), p.x, p.z));
      }
      for (const auto& actions = replay->actions;
           nextAction < actions.size() && actions[nextAction].frame <= playback->NextFrame(); ++nextAction)
        if (actions[nextAction].BetweenFrames() && game && game->CarController &&
            !Apply(actions[nextAction], *game->CarController, error))
          return flow.Stop(error);
    }
    if (!flow.Frame()) return flow.Stop("the game quit before the replay ended");
  }
  std::uint64_t hash = raceHash.Value();
  if (!raceHash.Taken()) {
    GameController* game = GameController::Instance();
    hash = DriveReplay::StateHash({{RaceMember::MY_ID, game ? game->CarController : nullptr}});
  }
  const DrivePlayback* playback = DrivePlayback::Current();
  context.Print(fmt::format(R"({{"summary":"replay","race":{},"finished":{},"frames":{},"hash":"{:016x}"}})",
                            replay->raceId, finished, playback ? playback->NextFrame() : 0, hash));
  return 0;
}

}  // namespace

STREETLINE_SCENARIO("replay", RunReplay);

}  // namespace game
