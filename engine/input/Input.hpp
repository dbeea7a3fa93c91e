#pragma once
// Keyboard, mouse, touch and gamepads as the game reads them each frame. Fed
// from SDL events by the window, or by tests and headless runs through the
// Inject* calls; in headless mode nothing touches SDL.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.hpp"

union SDL_Event;

namespace engine {

enum class InputMode { Headless, Sdl };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  std::int64_t FingerId = 0;
  TouchPhase Phase = TouchPhase::Began;
  glm::vec2 Position{0};  // pixels, from the top left
  glm::vec2 Delta{0};     // pixels moved this frame
};

enum class MouseButton { Left = 0, Middle = 1, Right = 2, X1 = 3, X2 = 4 };

class Gamepads;

class Input {
 public:
  explicit Input(InputMode mode = InputMode::Headless);
  ~Input();

  // The input the game reads (the app's); null before the app made one.
  static Input* Current();
  static void SetCurrent(Input* input);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  InputMode Mode() const { return _mode; }

  // Call once per frame before events arrive: ends last frame's presses,
  // releases, deltas and finished touches.
  void BeginFrame();
  // One SDL event (the window pumps them here).
  void HandleSdlEvent(const SDL_Event& event);
  // Size of the window in pixels, for touch coordinates.
  void SetScreenSize(int width, int height);

  // Keys by SDL scancode or by SDL's key name ("W", "Space", "Left Shift", "Up").
  bool GetKey(int scancode) const;
  bool GetKeyDown(int scancode) const;
  bool GetKeyUp(int scancode) const;
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  bool AnyKeyDown() const { return _anyKeyDown; }
  // -1 for an unknown name.
  static int ScancodeFromName(std::string_view name);
  static std::string NameOfScancode(int scancode);

  glm::vec2 MousePosition() const { return _mousePosition; }
  glm::vec2 MouseDelta() const { return _mouseDelta; }
  float MouseWheel() const { return _wheel; }
  bool GetMouseButton(MouseButton b) const;
  bool GetMouseButtonDown(MouseButton b) const;
  bool GetMouseButtonUp(MouseButton b) const;
  // A drag: a held button that has moved more than a few pixels since it went down.
  bool IsDragging(MouseButton b) const;
  glm::vec2 DragStart(MouseButton b) const;

  // Cursor lock hides the pointer and reports relative motion only.
  void SetCursorLocked(bool locked);
  bool CursorLocked() const { return _cursorLocked; }
  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return _cursorVisible; }

  const std::vector<Touch>& Touches() const { return _touches; }

  Gamepads& Pads() { return *_pads; }
  const Gamepads& Pads() const { return *_pads; }

  std::string GetClipboard() const;
  void SetClipboard(const std::string& text);

  // Test and headless feeding; the same paths as SDL's events.
  void InjectKey(int scancode, bool down);
  void InjectKey(std::string_view name, bool down);
  void InjectMouseMove(glm::vec2 position, glm::vec2 delta);
  void InjectMouseButton(MouseButton b, bool down);
  void InjectMouseWheel(float amount);
  void InjectTouch(std::int64_t fingerId, TouchPhase phase, glm::vec2 position);

  // Raised when the player asks to quit (window close, Ctrl+Q is up to the app).
  Event<> QuitRequested;

 private:
  static constexpr int kKeyCount = 512;
  static constexpr int kButtonCount = 5;
  static constexpr float kDragThreshold = 4.0f;

  InputMode _mode;
  bool _held[kKeyCount] = {}, _down[kKeyCount] = {}, _up[kKeyCount] = {};
  bool _anyKeyDown = false;
  glm::vec2 _mousePosition{0}, _mouseDelta{0};
  float _wheel = 0;
  bool _buttonHeld[kButtonCount] = {}, _buttonDown[kButtonCount] = {}, _buttonUp[kButtonCount] = {};
  glm::vec2 _pressPosition[kButtonCount] = {};
  bool _dragging[kButtonCount] = {};
  bool _cursorLocked = false, _cursorVisible = true;
  std::vector<Touch> _touches;
  glm::vec2 _screen{1280, 720};
  std::string _clipboard;  // headless clipboard
  std::unique_ptr<Gamepads> _pads;
};

}  // namespace engine
