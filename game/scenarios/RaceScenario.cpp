// `--scenario bot-race --race ID --driver strong|weak` and `--scenario time-race ...`:
// the normal start into the city, the player's car driven by the race AI at a
// high or a low skill into the race's arch, the prompt accepted, the race run
// to its end; one JSON line per stage and a summary with every car's place,
// finish time and troubles.
#include <algorithm>
#include <map>
#include <memory>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/ai/AIConfigs.hpp"
#include "game/ai/AIPath.hpp"
#include "game/ai/RaceAIControl.hpp"
#include "game/city/City.hpp"
#include "game/data/UserData.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/race/BotCarsController.hpp"
#include "game/race/BotRaceCheckPoint.hpp"
#include "game/race/BotRaceMember.hpp"
#include "game/race/CheckPointManager.hpp"
#include "game/race/CheckPointsLoader.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/RaceTrackBuilder.hpp"
#include "game/race/TimeRaceController.hpp"
#include "game/scenarios/RaceScenarioDriver.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/session/GameController.hpp"
#include "game/ui/WindowType.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {
namespace {

int RunRace(ScenarioContext& context, bool botRace) {
  const std::string scenario = botRace ? "bot-race" : "time-race";
  ScenarioDriver flow(context, scenario);
  const int raceId = context.options.race > 0 ? context.options.race : (botRace ? 501 : 401);
  const std::string driverName = context.options.driver.empty() ? "strong" : context.options.driver;
  if (driverName != "strong" && driverName != "weak") {
    engine::log::Error("[RaceScenario] Unknown --driver '{0}': expected strong or weak", driverName);
    return 2;
  }
  context.StartGame();
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  if (!context.RunUntilScene(gameplay)) return flow.Stop("the '" + gameplay + "' scene never came (start with --scene " + gameplay + ")");
  context.Frame();
  RaceScenarioDriver race(flow);
  if (!race.Prepare(raceId)) return flow.Stop(race.Error());
  flow.Stage("arch", fmt::format(R"("race":{},"driver":"{}")", raceId, driverName));
  if (!race.EnterAndAccept()) return flow.Stop(race.Error());
  flow.Stage("accepted");
  // The driver takes the wheel on the grid once the fade has cleared (the bots are there
  // by then), as a player does, and goes at the green light.
  if (!flow.WaitFor([] { return RaceController::Current() && !RaceController::Current()->BeforeCounterStart(); }, 10))
    return flow.Stop("the race's fade never cleared");
  race.DriveWith(driverName == "strong" ? RaceScenarioDriver::Skill::Strong : RaceScenarioDriver::Skill::Weak);
  if (flow.WaitFor([] { return ScenarioDriver::TextOf("RaceCountdownText") == "2"; }, 10)) flow.Stage("countdown");
  if (!race.WaitForStart(20)) return flow.Stop("the countdown never ended");
  flow.Stage("countdown-over");
  const double limit = race.TimeLimit();
  if (!race.RunToEnd(limit)) return flow.Stop(fmt::format("the race did not end within {0:.0f} s", limit));
  flow.Stage("finished", race.ResultJson());
  if (race.Won() && flow.WaitForWindow(WindowType::Finish, 2)) flow.Stage("finish-window");
  race.CloseResultWindows();
  context.Print(race.SummaryJson(scenario));
  return 0;
}

int RunBotRace(ScenarioContext& context) { return RunRace(context, true); }
int RunTimeRace(ScenarioContext& context) { return RunRace(context, false); }

}  // namespace

STREETLINE_SCENARIO("bot-race", RunBotRace);
STREETLINE_SCENARIO("time-race", RunTimeRace);

}  // namespace game
