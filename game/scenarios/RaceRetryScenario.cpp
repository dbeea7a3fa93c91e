// `--scenario race-retry --race ID`: a race lost and won again, as a player
// who pauses on the way: the weak driver takes the race from its arch, the
// pause window is opened for a second mid-race, the race is lost, the lost-race
// window's restart is pressed and the strong driver wins it. The summary gives
// both results and the hash of every car at the end of the won run; the last
// race's replay ends on the same hash. Paused again after the race, the pause
// window offers that replay. It counts the ads that opened while racing.
#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "game/ads/AdvertisingViewer.hpp"
#include "engine/core/Time.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/race/RaceController.hpp"
#include "game/scenarios/RaceScenarioDriver.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/ui/WindowType.hpp"

namespace game {
namespace {

bool FadeCleared(ScenarioDriver& flow) {
  return flow.WaitFor([] { return RaceController::Current() && !RaceController::Current()->BeforeCounterStart(); }, 10);
}

// The HUD's pause button, a second in the pause with game time stopped, then continue.
bool PauseFor(ScenarioDriver& flow, double seconds, double& pausedGameTime) {
  if (!flow.Click(ScenarioDriver::Child("DesktopLayout/PauseButton")) || !flow.WaitForWindow(WindowType::Pause, 2))
    return false;
  const double before = engine::Time::Now();
  flow.Wait(seconds);
  pausedGameTime = engine::Time::Now() - before;
  return flow.Click(ScenarioDriver::Child("Panel/Buttons/ContinueButton")) && !ScenarioDriver::CurrentIs(WindowType::Pause);
}

int RunRaceRetry(ScenarioContext& context) {
  ScenarioDriver flow(context, "race-retry");
  const int raceId = context.options.race > 0 ? context.options.race : 401;
  context.StartGame();
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  if (!context.RunUntilScene(gameplay)) return flow.Stop("the '" + gameplay + "' scene never came (start with --scene " + gameplay + ")");
  context.Frame();
  int adsInRace = 0;
  const auto ads = AdvertisingViewer::Instance().AdsOpened.Subscribe([&adsInRace] {
    if (RaceController::IsRaceActive()) ++adsInRace;
  });
  RaceScenarioDriver race(flow);
  if (!race.Prepare(raceId) || !race.EnterAndAccept()) return flow.Stop(race.Error());
  if (!FadeCleared(flow)) return flow.Stop("the race's fade never cleared");
  race.DriveWith(RaceScenarioDriver::Skill::Weak);
  if (!race.WaitForStart(20)) return flow.Stop("the countdown never ended");
  flow.Wait(5);
  double pausedGameTime = -1;
  if (!PauseFor(flow, 1.0, pausedGameTime)) return flow.Stop("the pause window did not open and close from the HUD");
  flow.Stage("paused", fmt::format(R"("game_seconds_in_pause":{:.3f})", pausedGameTime));
  if (!race.RunToEnd(race.TimeLimit())) return flow.Stop("the first run did not end");
  const bool firstWon = race.Won();
  flow.Stage("first-run", race.ResultJson());
  if (firstWon) return flow.Stop("the weak driver won: there was nothing to retry");
  if (!race.Retry()) return flow.Stop(race.Error());
  if (!FadeCleared(flow)) return flow.Stop("the retry's fade never cleared");
  race.DriveWith(RaceScenarioDriver::Skill::Strong);
  if (!race.WaitForStart(20)) return flow.Stop("the retry's countdown never ended");
  if (!race.RunToEnd(race.TimeLimit())) return flow.Stop("the retry did not end");
  flow.Stage("retry", race.ResultJson());
  race.CloseResultWindows();
  bool replayOffered = false;
  if (flow.Click(ScenarioDriver::Child("DesktopLayout/PauseButton")) && flow.WaitForWindow(WindowType::Pause, 2)) {
    engine::GameObject* replay = ScenarioDriver::Child("ReplayButton");
    replayOffered = replay && replay->IsActiveInHierarchy();
    flow.Stage("pause-after-race", fmt::format(R"("replay_offered":{})", replayOffered));
    flow.Click(ScenarioDriver::Child("Panel/Buttons/ContinueButton"));
  }
  context.Print(fmt::format(
      R"({{"summary":"race-retry","race":{},"first_won":{},"paused_game_s":{:.3f},"won":{},"replay_offered":{},"ads_in_race":{},"hash":"{:016x}"}})",
      raceId, firstWon, pausedGameTime, race.Won(), replayOffered, adsInRace, race.StateHash()));
  return 0;
}

}  // namespace

STREETLINE_SCENARIO("race-retry", RunRaceRetry);

}  // namespace game
