// `--scenario scene-flow`: the normal start, then the way a player goes through
// the scenes: the lobby (a toast and a dialog over it), Play and free mode, gameplay (a toast
// and a dialog), the pause on Escape, and back to the lobby. Clicks go in at
// the buttons' places on the screen. With --seconds the run stops there (the
// screenshot of --screenshot shows that moment).
#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "game/flow/GameplayStarter.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/ui/GlobalMessage.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {
namespace {

using Flow = ScenarioDriver;

// A toast and a dialog, closed with its positive button.
int ToastAndDialog(Flow& flow, const std::string& toast, const std::string& message) {
  GlobalMessage::Instance()->ShowForced(toast);
  ModalParameters dialog;
  dialog.MessageText = message;
  dialog.PositiveText = "OK";
  dialog.NegativeText = "LATER";
  bool answered = false;
  dialog.PositiveCallback = [&answered] { answered = true; };
  WindowsController::Instance()->Show(WindowType::Modal, dialog);
  if (!Flow::CurrentIs(WindowType::Modal)) return flow.Stop("The dialog did not open");
  if (!flow.Wait(1.5)) return flow.Stop("Stopped with the dialog open");
  if (!flow.Click(Flow::Child("Panel/Buttons/Positive")) || !answered || Flow::CurrentIs(WindowType::Modal))
    return flow.Stop("The dialog's button did not answer and close it");
  return -1;
}

int RunSceneFlow(ScenarioContext& context) {
  Flow flow(context, "scene-flow");
  const SceneReferences& scenes = *SceneReferences::Instance();
  const std::string lobby = scenes.Lobby.SceneName(), gameplay = scenes.Gameplay.SceneName();

  context.StartGame();
  flow.Stage("startup");
  if (!flow.WaitForScene(lobby))
    return flow.Stop("The lobby never came");
  if (!flow.WaitFor([] { return Flow::CurrentIs(WindowType::Lobby); }, 5)) return flow.Stop("The lobby window did not open");
  const std::int32_t logins = UserStatistics::Instance().AppLoginCount().Value();
  flow.Stage("lobby");
  if (int code = ToastAndDialog(flow, "Welcome to Streetline", "Ready to hit the streets?"); code >= 0) return code;

  if (!flow.Click(Flow::Child("PlayButton")) || !flow.WaitForWindow(WindowType::Multiplayer))
    return flow.Stop("Play did not open the mode window");
  if (!flow.Click(Flow::Find("Free"))) return flow.Stop("No free mode button");
  if (!Flow::SceneLoading()) return flow.Stop("Play did not start the loading screen");
  flow.Stage("loading");
  if (!flow.WaitForScene(gameplay))
    return flow.Stop("The gameplay scene never came");
  if (!WindowsController::Instance()) {
    // The gameplay scene's own windows root, until the scene carries it.
    engine::log::Warning("[SceneFlowScenario] The gameplay scene has no windows; adding windows/GameplayUi");
    engine::Resources::Instantiate("windows/GameplayUi", engine::Runtime::Get().ActiveScene());
  }
  if (!flow.WaitFor([] { return !Flow::SceneLoading(); }, 10)) return flow.Stop("The loading screen never went away");
  if (!GameplayStarter::InBattle) return flow.Stop("Gameplay is not marked as in battle");
  flow.Stage("gameplay");
  if (!flow.Wait(1)) return flow.Stop("Stopped in gameplay");
  if (int code = ToastAndDialog(flow, "Checkpoint reached", "Drive to the next checkpoint?"); code >= 0) return code;

  if (!flow.PressBack()) return flow.Stop("Stopped before the pause");
  if (!Flow::CurrentIs(WindowType::Pause) || engine::Time::TimeScale() != 0)
    return flow.Stop("Escape did not open the pause with game time stopped");
  flow.Stage("pause");
  if (!flow.Wait(1)) return flow.Stop("Stopped in the pause");
  if (!flow.Click(Flow::Child("Panel/Buttons/GarageButton"))) return flow.Stop("No garage button in the pause");
  if (!flow.WaitForScene(lobby))
    return flow.Stop("The lobby never came back");
  if (!flow.WaitFor([] { return Flow::CurrentIs(WindowType::Lobby) && !Flow::SceneLoading(); }, 10))
    return flow.Stop("The lobby window did not open again");
  if (GameplayStarter::InBattle || engine::Time::TimeScale() != 1) return flow.Stop("Gameplay was not left cleanly");
  if (UserStatistics::Instance().AppLoginCount().Value() != logins)
    return flow.Stop("The second lobby entry counted another login");
  flow.Stage("lobby-again");
  if (int code = ToastAndDialog(flow, "Back in the garage", "Another round?"); code >= 0) return code;
  context.Print(fmt::format(R"({{"summary":"scene-flow","logins":{},"gameplay_entries":{},"t":{:.2f}}})", logins,
                            UserStatistics::Instance().GameplayEnterCount().Value(), context.Elapsed()));
  return 0;
}

}  // namespace

STREETLINE_SCENARIO("scene-flow", RunSceneFlow);

}  // namespace game
