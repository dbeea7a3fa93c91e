/*
 * Runs frames for a scripted player until a scene, a window or another condition turns up, and
 * works the current window's widgets through the UI system's pointer and keys. The waits and
 * clicks step through Frame, so reaching the --seconds mark makes them return false and the
 * scenario can hand over to Stop. Stop tells that planned end from a failure by the clock and by
 * the timed-out flag WaitFor leaves behind. The widget lookups keep no state and start from
 * whatever window is current at the call.
 */
#include "game/scenarios/ScenarioDriver.hpp"

#include <fmt/format.h>

#include <deque>
#include <filesystem>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"
#include "game/screens/dialogs/AdScreen.hpp"
#include "game/ui/GlobalSceneLoading.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

bool ScenarioDriver::Frame() {
  if (TimeUp()) return false;
  return _context.Frame();
}

bool ScenarioDriver::Wait(double seconds) {
  const double until = _context.Elapsed() + seconds;
  while (_context.Elapsed() < until)
    if (!Frame()) return false;
  return true;
}

bool ScenarioDriver::WaitFor(const std::function<bool()>& done, double maxSeconds) {
  const double until = _context.Elapsed() + maxSeconds;
  // The condition is tested before the clock, so one that already holds costs no frame and one
  // that comes true on the last frame still counts. Nothing clears _timedOut: after one timeout,
  // Stop returns 1 even if the --seconds mark is reached later.
  while (!done()) {
    if (_context.Elapsed() > until) {
      _timedOut = true;
      return false;
    }
    if (!Frame()) return false;
  }
  return true;
}

bool ScenarioDriver::WaitForScene(const std::string& name, double maxSeconds) {
  return WaitFor([&] { return engine::Runtime::Get().ActiveScene().Name() == name; }, maxSeconds);
}

bool ScenarioDriver::WaitForWindow(WindowType type, double maxSeconds) {
  // In a window an interstitial may come first (the options button shows one): the
  // scripted player sits it out and closes it, as a player does.
  return WaitFor(
      [type] {
        // The close sits inside the polled condition, so it is tried again after each frame until
        // the ad has been watched. The delay added to the limit keeps that wait from using up the
        // caller's own seconds.
        if (AdScreen* ad = AdScreen::Instance(); ad && ad->IsShowing() && ad->Watched()) ad->Close();
        return CurrentIs(type) && !SceneLoading();
      },
      maxSeconds + AdScreen::InterstitialCloseDelay);
}

bool ScenarioDriver::TimeUp() const {
  return _context.options.seconds > 0 && _context.Elapsed() >= _context.options.seconds;
}

int ScenarioDriver::Stop(const std::string& what) {
  if (!_timedOut && TimeUp()) {
    Stage("stopped");
    return 0;
  }
  engine::log::Error("[ScenarioDriver] {0}: {1}", _scenario, what);
  return 1;
}

void ScenarioDriver::Stage(const std::string& name, const std::string& extra) {
  _context.Print(fmt::format(R"({{"scenario":"{}","stage":"{}","t":{:.2f}{}{}}})", _scenario, name,
                             _context.Elapsed(), extra.empty() ? "" : ",", extra));
  if (_context.options.stageShots.empty()) return;
  const std::filesystem::path folder(_context.options.stageShots);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The shot is saved when the next frame is made: make it now, before anything changes.
  _context.Screenshot((folder / (_scenario + "-" + name + ".png")).string());
  // Goes to the context directly: Stop calls Stage after the --seconds mark, when Frame would
  // return at once and the shot would not be made.
  _context.Frame();
}

bool ScenarioDriver::Click(engine::GameObject* object, glm::vec2 offset) {
  auto* rect = object && object->IsActiveInHierarchy() ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  auto& ui = engine::UiSystem::Get();
  // Worked out anew at each use, because a layout or the frame between press and release can move
  // the widget. The offset is scaled to pixels: 10 units at a scale of 1.5 are 15 pixels.
  const auto pixel = [&] { return ui.CentrePixel(*rect) + offset * ui.ScaleOf(*rect); };
  // What a player sees is laid out: widgets shown this frame move at the next layout.
  // A fade may still cover the screen for a few frames.
  if (!WaitFor([&] { return ui.Layout(), ui.PointerReaches(*object, pixel()); }, 3)) {
    engine::log::Error("[ScenarioDriver] '{0}' cannot be clicked: it is covered or off screen", object->Name());
    return false;
  }
  ui.PointerDown(-1, pixel());
  // Press and release fall in separate frames, and one more frame follows the release before the
  // caller looks at the result.
  if (!Frame()) return false;
  ui.PointerUp(-1, pixel());
  return Frame();
}

bool ScenarioDriver::PressBack() {
  engine::UiSystem::Get().Key(engine::UiKey::Cancel);
  return Frame() && Frame();
}

WindowSimple* ScenarioDriver::CurrentWindow() {
  auto* windows = WindowsController::Instance();
  return windows ? windows->CurrentWindow() : nullptr;
}

bool ScenarioDriver::CurrentIs(WindowType type) { return CurrentWindow() && CurrentWindow()->Data.Type == type; }

engine::GameObject* ScenarioDriver::Child(const char* path) {
  WindowSimple* window = CurrentWindow();
  engine::Transform* found = window ? window->GetTransform().Find(path) : nullptr;
  return found ? found->GetGameObject() : nullptr;
}

engine::GameObject* ScenarioDriver::Find(std::string_view name) {
  WindowSimple* window = CurrentWindow();
  if (!window) return nullptr;
  // Breadth first, beginning with the window itself: the match nearest the top wins, and at equal
  // depth the one queued first.
  std::deque<engine::Transform*> open{&window->GetTransform()};
  while (!open.empty()) {
    engine::Transform* at = open.front();
    open.pop_front();
    engine::GameObject* object = at->GetGameObject();
    // Skips the whole subtree too, since its children are not queued.
    if (!object->IsActiveInHierarchy()) continue;
    if (object->Name() == name) return object;
    for (std::size_t i = 0; i < at->ChildCount(); ++i) open.push_back(at->GetChild(i));
  }
  return nullptr;
}

namespace {
std::string TextIn(engine::GameObject* object) {
  auto* text = object ? object->GetComponent<engine::UiText>() : nullptr;
  return text ? text->Text() : std::string();
}
}  // namespace

std::string ScenarioDriver::TextOf(std::string_view name) { return TextIn(Find(name)); }
std::string ScenarioDriver::TextAt(const char* path) { return TextIn(Child(path)); }

bool ScenarioDriver::SceneLoading() {
  auto* loading = GlobalSceneLoading::Instance();
  return loading && loading->IsLoading;
}

}  // namespace game
