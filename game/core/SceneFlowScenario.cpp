// `--scenario scene-flow`: the normal start, then the way a player goes through
// the scenes: the lobby (a toast and a dialog over it), Play, gameplay (a toast
// and a dialog), the pause on Escape, and back to the lobby. Clicks go in at
// the buttons' places on the screen. With --seconds the run stops there (the
// screenshot of --screenshot shows that moment).
#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/GameplayStarter.hpp"
#include "game/core/ScenarioRegistry.hpp"
#include "game/core/SceneReferences.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/ui/GlobalMessage.hpp"
#include "game/ui/GlobalSceneLoading.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {
namespace {

// Drives the run frame by frame. Its steps return false when the run can't go on, and the caller
// then returns Stop(), which turns the reason into an exit code.
class SceneFlow {
 public:
  explicit SceneFlow(ScenarioContext& context) : _context(context) {}

  // False once the run is over: quitting, or the --seconds mark reached.
  bool Frame() {
    if (TimeUp()) return false;
    return _context.Frame();
  }
  bool Wait(double seconds) {
    const double until = _context.Elapsed() + seconds;
    while (_context.Elapsed() < until)
      if (!Frame()) return false;
    return true;
  }
  // The condition is tested before the deadline and before a frame is run, so one that already
  // holds costs no frame. Only a missed deadline sets _timedOut; reaching the --seconds mark
  // returns false without it.
  template <class Predicate>
  bool WaitFor(Predicate done, double maxSeconds) {
    const double until = _context.Elapsed() + maxSeconds;
    while (!done()) {
      if (_context.Elapsed() > until) {
        _timedOut = true;
        return false;
      }
      if (!Frame()) return false;
    }
    return true;
  }
  // A limit of zero or less means that the run has no time mark.
  bool TimeUp() const { return _context.options.seconds > 0 && _context.Elapsed() >= _context.options.seconds; }
  // How a scenario that cannot go on ends: stopped on purpose, or failed.
  int Stop(const std::string& what) {
    // A missed deadline is a failure even when the time mark has passed too. Any other stop at or
    // after the mark counts as intended and returns 0.
    if (!_timedOut && TimeUp()) {
      Stage("stopped");
      return 0;
    }
    engine::log::Error("[SceneFlowScenario] {0}", what);
    return 1;
  }
  void Stage(const std::string& name) const {
    // The doubled braces come out as single ones, so each stage is one line of JSON.
    _context.Print(fmt::format(R"({{"scenario":"scene-flow","stage":"{}","t":{:.2f}}})", name, _context.Elapsed()));
  }

  // Presses and releases the mouse at the middle of a UI element.
  bool Click(engine::GameObject* object) {
    // A null object or one without a RectTransform gives false, so the result of Child() can be
    // passed in unchecked.
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    auto& ui = engine::UiSystem::Get();
    const float scale = ui.ScaleOf(*rect);
    const glm::vec2 centre = rect->WorldRect().Center();
    // The rectangle counts y upwards and the pointer counts it downwards. At scale 0.5 on a screen
    // 720 pixels high, a centre of (960, 540) becomes pixel (480, 450).
    const glm::vec2 pixel{centre.x * scale, ui.ScreenSize().y - centre.y * scale};
    ui.PointerDown(-1, pixel);
    // A frame between press and release lets the UI see them apart, and the one after the release
    // lets the click take effect before the caller checks.
    if (!Frame()) return false;
    ui.PointerUp(-1, pixel);
    return Frame();
  }

 private:
  ScenarioContext& _context;
  bool _timedOut = false;
};

// Null when there is no controller or no open window, which CurrentIs() and Child() both accept.
WindowSimple* Current() {
  auto* windows = WindowsController::Instance();
  return windows ? windows->CurrentWindow() : nullptr;
}

bool CurrentIs(WindowType type) { return Current() && Current()->Data.Type == type; }

engine::GameObject* Child(WindowSimple* window, const char* path) {
  engine::Transform* found = window ? window->GetTransform().Find(path) : nullptr;
  return found ? found->GetGameObject() : nullptr;
}

bool Loading() {
  auto* loading = GlobalSceneLoading::Instance();
  // Without a loading screen object the answer is false, so waiting for loading to end also
  // succeeds then.
  return loading && loading->IsLoading;
}

// A toast and a dialog, closed with its positive button.
int ToastAndDialog(SceneFlow& flow, const std::string& toast, const std::string& message) {
  GlobalMessage::Instance()->ShowForced(toast);
  ModalParameters dialog;
  dialog.MessageText = message;
  dialog.PositiveText = "OK";
  dialog.NegativeText = "LATER";
  bool answered = false;
  dialog.PositiveCallback = [&answered] { answered = true; };
  WindowsController::Instance()->Show(WindowType::Modal, dialog);
  if (!CurrentIs(WindowType::Modal)) return flow.Stop("The dialog did not open");
  if (!flow.Wait(1.5)) return flow.Stop("Stopped with the dialog open");
  // The click must land, the callback must have run and the dialog must no longer be current; a
  // window closed in some other way leaves `answered` false.
  if (!flow.Click(Child(Current(), "Panel/Buttons/Positive")) || !answered || CurrentIs(WindowType::Modal))
    return flow.Stop("The dialog's button did not answer and close it");
  // -1 tells the caller to go on; Stop() returns 0 or 1, which is why the callers test for code >=
  // 0.
  return -1;
}

int RunSceneFlow(ScenarioContext& context) {
  SceneFlow flow(context);
  const SceneReferences& scenes = *SceneReferences::Instance();
  const std::string lobby = scenes.Lobby.SceneName(), gameplay = scenes.Gameplay.SceneName();

  context.StartGame();
  flow.Stage("startup");
  if (!flow.WaitFor([&] { return engine::Runtime::Get().ActiveScene().Name() == lobby; }, 30))
    return flow.Stop("The lobby never came");
  if (!flow.WaitFor([] { return CurrentIs(WindowType::Lobby); }, 5)) return flow.Stop("The lobby window did not open");
  // Kept for the check after the return to the lobby, which must leave this count unchanged.
  const std::int32_t logins = UserStatistics::Instance().AppLoginCount().Value();
  flow.Stage("lobby");
  if (int code = ToastAndDialog(flow, "Welcome to Streetline", "Ready to hit the streets?"); code >= 0) return code;

  if (!flow.Click(Child(Current(), "PlayButton"))) return flow.Stop("No Play button to click");
  // There is no wait here: the loading screen must be up within the two frames that Click() runs.
  if (!Loading()) return flow.Stop("Play did not start the loading screen");
  flow.Stage("loading");
  if (!flow.WaitFor([&] { return engine::Runtime::Get().ActiveScene().Name() == gameplay; }, 30))
    return flow.Stop("The gameplay scene never came");
  if (!WindowsController::Instance()) {
    // The gameplay scene's own windows root, until the scene carries it.
    engine::log::Warning("[SceneFlowScenario] The gameplay scene has no windows; adding windows/GameplayUi");
    engine::Resources::Instantiate("windows/GameplayUi", engine::Runtime::Get().ActiveScene());
  }
  // The scene becomes active before the loading screen has to be gone, so this is a wait of its
  // own, ahead of the gameplay checks.
  if (!flow.WaitFor([] { return !Loading(); }, 10)) return flow.Stop("The loading screen never went away");
  if (!GameplayStarter::InBattle) return flow.Stop("Gameplay is not marked as in battle");
  flow.Stage("gameplay");
  if (!flow.Wait(1)) return flow.Stop("Stopped in gameplay");
  if (int code = ToastAndDialog(flow, "Checkpoint reached", "Drive to the next checkpoint?"); code >= 0) return code;

  engine::UiSystem::Get().Key(engine::UiKey::Cancel);
  // Gives the key press two frames to open the pause window and stop game time.
  if (!flow.Frame() || !flow.Frame()) return flow.Stop("Stopped before the pause");
  if (!CurrentIs(WindowType::Pause) || engine::Time::TimeScale() != 0)
    return flow.Stop("Escape did not open the pause with game time stopped");
  flow.Stage("pause");
  if (!flow.Wait(1)) return flow.Stop("Stopped in the pause");
  if (!flow.Click(Child(Current(), "Panel/Buttons/GarageButton"))) return flow.Stop("No garage button in the pause");
  if (!flow.WaitFor([&] { return engine::Runtime::Get().ActiveScene().Name() == lobby; }, 30))
    return flow.Stop("The lobby never came back");
  // An active lobby scene isn't enough, since the next steps need its window open and the loading
  // screen gone.
  if (!flow.WaitFor([] { return CurrentIs(WindowType::Lobby) && !Loading(); }, 10))
    return flow.Stop("The lobby window did not open again");
  // Leaving through the pause must clear the battle flag and set the time scale back from 0 to 1.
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
