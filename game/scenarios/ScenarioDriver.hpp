#pragma once
// What scripted whole-game runs share: running frames until something holds,
// clicking UI elements where they are on the screen, finding a window's
// widgets, and one JSON line per stage on stdout.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "game/scenarios/ScenarioRegistry.hpp"

namespace engine {
class GameObject;
}

namespace game {

class WindowSimple;
enum class WindowType : std::uint8_t;

class ScenarioDriver {
 public:
  ScenarioDriver(ScenarioContext& context, std::string scenario) : _context(context), _scenario(std::move(scenario)) {}

  ScenarioContext& Context() { return _context; }
  // False once the run is over: quitting, or the --seconds mark reached.
  bool Frame();
  bool Wait(double seconds);
  // Frames until `done` holds; false (and marked as timed out) after `maxSeconds`.
  bool WaitFor(const std::function<bool()>& done, double maxSeconds);
  bool WaitForScene(const std::string& name, double maxSeconds = 30);
  bool WaitForWindow(WindowType type, double maxSeconds = 5);
  bool TimeUp() const;
  // How a run that cannot go on ends: 0 when --seconds stopped it on purpose, else 1 with the reason logged.
  int Stop(const std::string& what);
  // {"scenario":..,"stage":..,"t":..} plus optional extra JSON members ("\"k\":v,...");
  // with --stage-shots also a PNG of the frame.
  void Stage(const std::string& name, const std::string& extra = {});

  // Presses and releases the mouse at the middle of a UI element, or `offset` canvas units
  // from it (y down, as the pointer's pixels run); false if it is missing or hidden.
  bool Click(engine::GameObject* object, glm::vec2 offset = {0, 0});
  // The back key as the window system gets it (Escape on a keyboard), and the frames it takes.
  bool PressBack();

  static WindowSimple* CurrentWindow();
  static bool CurrentIs(WindowType type);
  // A child by path ("Panel/Buttons/Ok") under the current window.
  static engine::GameObject* Child(const char* path);
  // The first active descendant of the current window with this name, at any depth.
  static engine::GameObject* Find(std::string_view name);
  // The text of a UI text element found by name (empty when missing).
  static std::string TextOf(std::string_view name);
  // The text of the UI text element at a path under the current window (empty when missing).
  static std::string TextAt(const char* path);
  static bool SceneLoading();

 private:
  ScenarioContext& _context;
  std::string _scenario;
  bool _timedOut = false;
};

}  // namespace game
