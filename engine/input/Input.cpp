/*
 * Turns a stream of input events into state that stays readable for a whole frame. HandleSdlEvent
 * translates SDL events into the Inject calls, so real and simulated input share the same rules,
 * and hands controller events to the Gamepads object owned here. Each frame starts with
 * BeginFrame, then events arrive, then the game reads. Held keys, held buttons and the mouse
 * position last across frames, while presses, releases and movement last for one.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/input/Gamepads.hpp"

namespace engine {

namespace {
Input* gCurrent = nullptr;
}  // namespace

Input* Input::Current() { return gCurrent; }
void Input::SetCurrent(Input* input) { gCurrent = input; }

namespace {
int ButtonIndex(MouseButton b) { return static_cast<int>(b); }
}  // namespace

Input::Input(InputMode mode) : _mode(mode), _pads(std::make_unique<Gamepads>(mode == InputMode::Sdl)) {}
// Defined here rather than in the header because destroying _pads needs the full Gamepads type.
// Clearing the global keeps Current from returning a dead object.
Input::~Input() {
  if (gCurrent == this) gCurrent = nullptr;
}

void Input::BeginFrame() {
  std::fill(std::begin(_down), std::end(_down), false);
  std::fill(std::begin(_up), std::end(_up), false);
  std::fill(std::begin(_buttonDown), std::end(_buttonDown), false);
  std::fill(std::begin(_buttonUp), std::end(_buttonUp), false);
  _anyKeyDown = false;
  _mouseDelta = glm::vec2(0);
  _wheel = 0;
  // Finished touches are removed one frame late, so the game gets a frame in which to see them
  // end.
  std::erase_if(_touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
  for (auto& t : _touches) {
    t.Phase = TouchPhase::Stationary;
    t.Delta = glm::vec2(0);
  }
  _pads->BeginFrame();
}

// The floor of 1 keeps touch positions from all collapsing to zero when the window reports no
// size.
void Input::SetScreenSize(int width, int height) { _screen = glm::vec2(std::max(width, 1), std::max(height, 1)); }

// The -1 for an unknown name fails the range checks in GetKey and InjectKey, so such a key reads
// as not pressed and cannot be injected.
int Input::ScancodeFromName(std::string_view name) {
  const std::string text(name);
  const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
  return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

std::string Input::NameOfScancode(int scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return {};
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

bool Input::GetKey(int scancode) const { return scancode >= 0 && scancode < kKeyCount && _held[scancode]; }
bool Input::GetKeyDown(int scancode) const { return scancode >= 0 && scancode < kKeyCount && _down[scancode]; }
bool Input::GetKeyUp(int scancode) const { return scancode >= 0 && scancode < kKeyCount && _up[scancode]; }
bool Input::GetKey(std::string_view name) const { return GetKey(ScancodeFromName(name)); }
bool Input::GetKeyDown(std::string_view name) const { return GetKeyDown(ScancodeFromName(name)); }
bool Input::GetKeyUp(std::string_view name) const { return GetKeyUp(ScancodeFromName(name)); }

bool Input::GetMouseButton(MouseButton b) const { return _buttonHeld[ButtonIndex(b)]; }
bool Input::GetMouseButtonDown(MouseButton b) const { return _buttonDown[ButtonIndex(b)]; }
bool Input::GetMouseButtonUp(MouseButton b) const { return _buttonUp[ButtonIndex(b)]; }
bool Input::IsDragging(MouseButton b) const { return _dragging[ButtonIndex(b)]; }
// The position outlives the release and changes only with the next press, so it can still be read
// when a drag ends.
glm::vec2 Input::DragStart(MouseButton b) const { return _pressPosition[ButtonIndex(b)]; }

// The flag is stored in headless mode too, so CursorLocked reports what was asked for.
void Input::SetCursorLocked(bool locked) {
  _cursorLocked = locked;
  if (_mode == InputMode::Sdl) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void Input::SetCursorVisible(bool visible) {
  _cursorVisible = visible;
  if (_mode == InputMode::Sdl) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

std::string Input::GetClipboard() const {
  if (_mode != InputMode::Sdl) return _clipboard;
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL allocates the text and the caller must free it, after the copy has been made.
  SDL_free(text);
  return result;
}

void Input::SetClipboard(const std::string& text) {
  if (_mode != InputMode::Sdl) {
    _clipboard = text;
    return;
  }
  SDL_SetClipboardText(text.c_str());
}

void Input::InjectKey(int scancode, bool down) {
  if (scancode < 0 || scancode >= kKeyCount) return;
  if (down && !_held[scancode]) {
    _down[scancode] = true;
    _anyKeyDown = true;
  }
  // The edges compare against the old _held value, so it is updated last. A tap within one frame
  // sets both _down and _up.
  if (!down && _held[scancode]) _up[scancode] = true;
  _held[scancode] = down;
}

void Input::InjectKey(std::string_view name, bool down) { InjectKey(ScancodeFromName(name), down); }

void Input::InjectMouseMove(glm::vec2 position, glm::vec2 delta) {
  _mousePosition = position;
  // Several moves can arrive in one frame: the deltas add up, while the position is simply the
  // latest.
  _mouseDelta += delta;
  for (int b = 0; b < kButtonCount; ++b) {
    // Distance is measured from the press point: from (100,100), a move to (103,102) is about 3.6
    // pixels and no drag, (103,103) is about 4.2 and starts one. Moving back does not end it.
    if (_buttonHeld[b] && glm::length(position - _pressPosition[b]) > kDragThreshold) _dragging[b] = true;
  }
}

void Input::InjectMouseButton(MouseButton button, bool down) {
  const int b = ButtonIndex(button);
  if (b < 0 || b >= kButtonCount) return;
  if (down && !_buttonHeld[b]) {
    _buttonDown[b] = true;
    // The press point is the last reported mouse position, so simulated input must move the mouse
    // before pressing.
    _pressPosition[b] = _mousePosition;
  }
  if (!down && _buttonHeld[b]) {
    _buttonUp[b] = true;
    // On the frame of the release IsDragging is already false.
    _dragging[b] = false;
  }
  _buttonHeld[b] = down;
}

void Input::InjectMouseWheel(float amount) { _wheel += amount; }

void Input::InjectTouch(std::int64_t fingerId, TouchPhase phase, glm::vec2 position) {
  auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.FingerId == fingerId; });
  if (it == _touches.end()) {
    if (phase != TouchPhase::Began) return;  // a finger we never saw go down
    _touches.push_back({fingerId, TouchPhase::Began, position, glm::vec2(0)});
    return;
  }
  // The delta needs the old position, so it comes before the position is overwritten.
  it->Delta += position - it->Position;
  it->Position = position;
  // A touch that began this frame keeps Began until the next frame, unless it ends.
  if (phase == TouchPhase::Moved && it->Phase == TouchPhase::Began) return;
  // A finger that goes down and up within one frame is therefore seen only as Ended.
  it->Phase = phase;
}

void Input::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat events are dropped; the key is already held.
      if (!e.key.repeat) InjectKey(static_cast<int>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      // SDL can also send mouse events made from touches; skipping them keeps a finger from
      // counting twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        InjectMouseMove({float(e.motion.x), float(e.motion.y)}, {float(e.motion.xrel), float(e.motion.yrel)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      static constexpr MouseButton kMap[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                             MouseButton::X1, MouseButton::X2};
      // SDL numbers mouse buttons from 1, so button 3 maps to kMap[2], the right one.
      if (e.button.button >= 1 && e.button.button <= 5)
        InjectMouseButton(kMap[e.button.button - 1], e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      InjectMouseWheel(e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      // SDL gives finger positions as fractions of the window: (0.5, 0.5) on 1280 by 720 becomes
      // (640, 360).
      InjectTouch(static_cast<std::int64_t>(e.tfinger.fingerId), phase,
                  glm::vec2(e.tfinger.x, e.tfinger.y) * _screen);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      _pads->HandleSdlEvent(e);
      break;
    case SDL_QUIT:
      QuitRequested.Raise();
      break;
    default:
      break;
  }
}

}  // namespace engine
