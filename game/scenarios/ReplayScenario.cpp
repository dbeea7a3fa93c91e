// `--replay FILE`: the drive of a replay file run again from its seed, car,
// upgrades and profile on a profile of its own, the recorded inputs on the
// recorded frames at their time scales, the recorded choices pressed on the
// windows that asked for them; the summary's hash of every car's state at the
// last race's end matches the recorded run's.
#include <map>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/data/EngineSettings.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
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
#include "game/ui/WindowType.hpp"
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

// The recorded profile over the replay's own, before the city reads it.
void ApplyProfile(const ReplayProfile& profile) {
  if (UserOptions::Instance().IsInitialized())
    UserOptions::Instance().Quality().SetValue(static_cast<GraphicsQualityLevel>(profile.quality));
  UserData& user = UserData::Instance();
  if (!user.IsInitialized()) return;
  user.HaveNoAds().SetValue(profile.haveNoAds);
  for (std::int32_t id : profile.completedCheckPoints) user.CompletedCheckPoints().Set(id, true);
}

// The choice made on a window, pressed on the same window of the replay.
bool Press(WindowType window, const char* button, const char* what, std::string& error) {
  engine::GameObject* object = ScenarioDriver::CurrentIs(window) ? ScenarioDriver::Child(button) : nullptr;
  engine::UiButton* press = object ? object->GetComponent<engine::UiButton>() : nullptr;
  if (!press) {
    error = fmt::format("the replay's {0} finds no window asking for it: the drive went otherwise", what);
    return false;
  }
  press->OnSubmit();  // as the keyboard presses it
  return true;
}

// What was done between frames, before the frame it came before.
bool Apply(const ReplayAction& action, CarController& car, std::string& error) {
  using Kind = ReplayAction::Kind;
  switch (action.kind) {
    case Kind::Place: car.ResetToRoad(action.position, action.rotation); return true;
    case Kind::AcceptRace:
      if (RaceCheckPoint* race = FindRace(action.raceId)) {
        race->OnAcceptClicked();
        return true;
      }
      error = fmt::format("the replay's race {0} is not in this city", action.raceId);
      return false;
    case Kind::RetryRace: return Press(WindowType::RaceRestart, "Panel/Buttons/Restart", "retry", error);
    case Kind::GiveUpRace: return Press(WindowType::RaceRestart, "Panel/Buttons/Leave", "giving up", error);
    case Kind::DoubleReward: return Press(WindowType::DoubleReward, "Panel/Buttons/Yes", "doubled reward", error);
    case Kind::SingleReward: return Press(WindowType::DoubleReward, "Panel/Buttons/No", "single reward", error);
    case Kind::RestartRace: RaceController::Restart(); return true;
    case Kind::LeaveRace: RaceController::Leave(); return true;
    case Kind::ResetHere:
    case Kind::Repair: return true;  // inside the frame: the playback presses them
  }
  return true;
}

// A race replay watched in a window starts a few seconds before its race was accepted:
// the free drive before that runs undrawn but one frame in 30, unpaced.
constexpr double kLeadInSeconds = 4;
constexpr std::uint32_t kDrawnWhileSkipping = 30;

std::uint32_t WatchFrom(const DriveReplay& replay) {
  std::uint32_t frame = 0;
  for (const ReplayAction& action : replay.actions)
    if (action.kind == ReplayAction::Kind::AcceptRace) frame = action.frame;
  for (double lead = 0; frame > 0 && lead < kLeadInSeconds;) lead += replay.frames[--frame];
  return frame;
}

// Skipping ahead lifts the frame cap and vsync; watching puts them back.
class SkipAhead {
 public:
  void Set(bool skipping) {
    if (skipping == _skipping) return;
    _skipping = skipping;
    if (skipping) {
      _frameRate = EngineSettings::TargetFrameRate();
      _vsync = EngineSettings::VSync();
      EngineSettings::SetTargetFrameRate(0);
      EngineSettings::SetVSync(false);
    } else {
      if (_frameRate) EngineSettings::SetTargetFrameRate(*_frameRate);
      if (_vsync) EngineSettings::SetVSync(*_vsync);
      engine::Runtime::Get().SetDrawing(true);
    }
  }
  void Frame(std::uint32_t frame) {
    if (_skipping) engine::Runtime::Get().SetDrawing(frame % kDrawnWhileSkipping == 0);
  }

 private:
  bool _skipping = false;
  std::optional<int> _frameRate;
  std::optional<bool> _vsync;
};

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
    ApplyProfile(replay->profile);
    if (replay->carId > 0) GameController::CurrentCarId = [id = replay->carId] { return id; };
    CarController::UpgradesSource = [upgrades = replay->upgrades] { return upgrades; };
    DrivePlayback::Pending = std::shared_ptr<const DriveReplay>(replay);
  });
  const std::uint32_t watchFrom = engine::Runtime::Get().Headless() ? 0 : WatchFrom(*replay);
  flow.Stage("loaded", fmt::format(R"("file":"{}","frames":{},"race":{},"watch_from":{})", context.options.replay,
                                   replay->frames.size(), replay->raceId, watchFrom));
  SkipAhead skip;

  RaceStateHash raceHash;
  bool finished = false;  // the last race's end came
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
      if (playback->Done()) break;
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
      // The frame runs at the recorded scale, paused where the drive was, whatever the replay's windows do.
      engine::Time::SetTimeScale(replay->TimeScaleAt(playback->NextFrame()));
      skip.Set(playback->NextFrame() < watchFrom);
      skip.Frame(playback->NextFrame());
    }
    if (!flow.Frame()) return flow.Stop("the game quit before the replay ended");
  }
  skip.Set(false);
  std::uint64_t hash = raceHash.Value();
  if (!raceHash.Taken()) {
    GameController* game = GameController::Instance();
    hash = DriveReplay::StateHash({{RaceMember::MY_ID, game ? game->CarController : nullptr}});
  }
  const DrivePlayback* playback = DrivePlayback::Current();
  context.Print(fmt::format(R"({{"summary":"replay","race":{},"finished":{},"frames":{},"hash":"{:016x}"}})",
                            replay->raceId, finished, playback ? playback->NextFrame() : 0, hash));
  // A watcher sees the end a moment longer before the window closes.
  if (!engine::Runtime::Get().Headless()) flow.Wait(3);
  return 0;
}

}  // namespace

STREETLINE_SCENARIO("replay", RunReplay);

}  // namespace game
