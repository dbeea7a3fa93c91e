/*
 * Keeps a record of axis values and button states for each attached controller, and the game's
 * queries read those records instead of SDL. HandleSdlEvent opens or closes devices and passes
 * stick and button changes to the same Inject calls that tests use. Events find a pad by instance
 * id, while queries take its position in the list. BeginFrame has to run before a frame's events,
 * because it wipes the press and release marks they set.
 */
#include "engine/input/Gamepads.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace engine {

Gamepads::~Gamepads() {
  for (auto& pad : _pads) {
    if (pad.Controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.Controller));
  }
}

// SDL needs a terminated string, which a view does not promise, hence the copy. On failure out is
// left untouched.
bool Gamepads::AxisFromName(std::string_view name, GamepadAxis& out) {
  const std::string text(name);
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(text.c_str());
  if (axis == SDL_CONTROLLER_AXIS_INVALID || axis >= kAxisCount) return false;
  out = static_cast<GamepadAxis>(axis);
  return true;
}

bool Gamepads::ButtonFromName(std::string_view name, GamepadButton& out) {
  const std::string text(name);
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(text.c_str());
  // SDL can name buttons beyond the 15 kept here, such as paddles; their numbers would index past
  // the Held, Down and Up arrays.
  if (button == SDL_CONTROLLER_BUTTON_INVALID || button >= kButtonCount) return false;
  out = static_cast<GamepadButton>(button);
  return true;
}

// The first folder whose file loads ends the search; a file that SDL cannot read is logged and the
// next folder is tried.
int Gamepads::LoadMappings(const std::vector<std::string>& folders) {
  if (!_useSdl) return 0;
  for (const auto& folder : folders) {
    const std::filesystem::path path = std::filesystem::path(folder) / kMappingFile;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    const int added = SDL_GameControllerAddMappingsFromFile(path.string().c_str());
    if (added < 0) {
      log::Warning("[Gamepads::LoadMappings] Cannot read '{0}': {1}", path.string(), SDL_GetError());
      continue;
    }
    log::Info("[Gamepads::LoadMappings] {0} controller mappings from '{1}'", added, path.string());
    return added;
  }
  return 0;
}

// Rescaling makes the output start from 0 at the deadzone's edge instead of jumping. With a
// deadzone of 0.15, 0.575 gives 0.425 / 0.85 = 0.5.
float Gamepads::ApplyDeadzone(float value, float deadzone) {
  // The cap at 0.99 keeps the divisor below from reaching zero.
  deadzone = std::clamp(deadzone, 0.0f, 0.99f);
  const float magnitude = std::abs(value);
  if (magnitude <= deadzone) return 0.0f;
  const float scaled = std::min((magnitude - deadzone) / (1.0f - deadzone), 1.0f);
  return value < 0 ? -scaled : scaled;
}

// The sign is put back after the power, since a negative base with a fractional exponent gives
// NaN. With exponent 2, -0.5 becomes -0.25.
float Gamepads::ApplyResponseCurve(float value, float exponent) {
  exponent = std::clamp(exponent, kMinResponseExponent, kMaxResponseExponent);
  const float shaped = std::pow(std::min(std::abs(value), 1.0f), exponent);
  return value < 0 ? -shaped : shaped;
}

bool Gamepads::Rumble(float low, float high, float seconds, int pad) {
  const auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
  const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 10.0f) * 1000.0f);
  bool taken = false;
  for (int i = 0; i < Count(); ++i) {
    if (pad >= 0 && i != pad) continue;
    auto* controller = static_cast<SDL_GameController*>(_pads[i].Controller);
    if (controller && SDL_GameControllerRumble(controller, strength(low), strength(high), ms) == 0) taken = true;
  }
  return taken;
}

void Gamepads::SetDeadzone(float deadzone) { _deadzone = std::clamp(deadzone, 0.0f, 0.99f); }

float Gamepads::Axis(GamepadAxis axis, int pad) const { return Axis(axis, _deadzone, pad); }

float Gamepads::Axis(GamepadAxis axis, float deadzone, int pad) const {
  const auto a = static_cast<std::size_t>(axis);
  if (pad >= 0) {
    if (pad >= Count()) return 0.0f;
    return ApplyDeadzone(_pads[pad].Axes[a], deadzone);
  }
  // Pads are compared by magnitude but keep their sign: 0.3 on one and -0.8 on another gives -0.8.
  float best = 0.0f;
  for (const auto& p : _pads) {
    const float v = ApplyDeadzone(p.Axes[a], deadzone);
    if (std::abs(v) > std::abs(best)) best = v;
  }
  return best;
}

bool Gamepads::Button(GamepadButton button, int pad) const {
  const auto b = static_cast<std::size_t>(button);
  if (pad >= 0) return pad < Count() && _pads[pad].Held[b];
  return std::any_of(_pads.begin(), _pads.end(), [b](const Pad& p) { return p.Held[b]; });
}

bool Gamepads::ButtonDown(GamepadButton button, int pad) const {
  const auto b = static_cast<std::size_t>(button);
  if (pad >= 0) return pad < Count() && _pads[pad].Down[b];
  return std::any_of(_pads.begin(), _pads.end(), [b](const Pad& p) { return p.Down[b]; });
}

bool Gamepads::ButtonUp(GamepadButton button, int pad) const {
  const auto b = static_cast<std::size_t>(button);
  if (pad >= 0) return pad < Count() && _pads[pad].Up[b];
  return std::any_of(_pads.begin(), _pads.end(), [b](const Pad& p) { return p.Up[b]; });
}

// Held and Axes carry over, because SDL reports changes and a steadily held button sends no new
// event.
void Gamepads::BeginFrame() {
  for (auto& p : _pads) {
    p.Down.fill(false);
    p.Up.fill(false);
  }
}

Gamepads::Pad* Gamepads::Find(std::int32_t id) {
  for (auto& p : _pads) {
    if (p.Id == id) return &p;
  }
  return nullptr;
}

// A known id is ignored, so it raises no second Connected. The record is stored first, so a
// handler can already query the pad.
void Gamepads::Add(std::int32_t id, void* controller) {
  if (Find(id)) return;
  Pad pad;
  pad.Id = id;
  pad.Controller = controller;
  _pads.push_back(pad);
  Connected.Raise(id);
}

// Erasing shifts later pads down: once pad 0 is gone, the former pad 1 answers to index 0.
void Gamepads::Remove(std::int32_t id) {
  auto it = std::find_if(_pads.begin(), _pads.end(), [id](const Pad& p) { return p.Id == id; });
  if (it == _pads.end()) return;
  if (it->Controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->Controller));
  _pads.erase(it);
  Disconnected.Raise(id);
}

void Gamepads::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For this event `which` is the device index, not an instance id.
      SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
      if (!controller) {
        log::Warning("[Gamepads::HandleSdlEvent] Cannot open controller {0}: {1}", e.cdevice.which, SDL_GetError());
        return;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // SDL counts opens of the same device, so this close gives back only the extra one and the
      // stored handle stays valid.
      if (Find(id)) {
        SDL_GameControllerClose(controller);
        return;
      }
      log::Info("[Gamepads::HandleSdlEvent] Controller connected: {0}", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unknown");
      Add(id, controller);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // Unlike in the added event, this is already the instance id.
      Remove(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Raw values run from -32768 to 32767, so the lowest would divide to slightly under -1
      // without the floor.
      if (e.caxis.axis < kAxisCount)
        InjectAxis(e.caxis.which, static_cast<GamepadAxis>(e.caxis.axis), std::max(e.caxis.value / 32767.0f, -1.0f));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < kButtonCount)
        InjectButton(e.cbutton.which, static_cast<GamepadButton>(e.cbutton.button),
                     e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

void Gamepads::InjectConnected(std::int32_t id) { Add(id, nullptr); }
void Gamepads::InjectDisconnected(std::int32_t id) { Remove(id); }

void Gamepads::InjectAxis(std::int32_t id, GamepadAxis axis, float value) {
  if (Pad* p = Find(id)) p->Axes[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Gamepads::InjectButton(std::int32_t id, GamepadButton button, bool down) {
  Pad* p = Find(id);
  if (!p) return;
  const auto b = static_cast<std::size_t>(button);
  // Marks are set only on a change, so Held must be written last. A press and release within one
  // frame leave Down and Up both true and Held false.
  if (down && !p->Held[b]) p->Down[b] = true;
  if (!down && p->Held[b]) p->Up[b] = true;
  p->Held[b] = down;
}

}  // namespace engine
