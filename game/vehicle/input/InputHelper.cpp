/*
 * Answers raw key, named action, axis and mouse queries by asking the current engine input device
 * and, for named actions and axes, the bindings loaded from a JSON settings file. The polling
 * queries go through Device(), so an inactive helper or a missing device turns them into false or
 * 0. MousePosition() and the calls that read or change bindings skip that gate and work while the
 * helper is inactive.
 */
#include "game/vehicle/input/InputHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputBindings.hpp"
#include "game/vehicle/input/KeyCode.hpp"

namespace game {

InputHelper::InputHelper() : _bindings(std::make_unique<engine::InputBindings>()) {
  constexpr const char* kFile = "settings/InputBindings.json";
  std::string text;
  // A failure here is only logged; _bindings is already a valid object, so the other methods use
  // it without a null check.
  if (!engine::Resources::ReadText(kFile, text) || !_bindings->LoadJson(text, kFile))
    engine::log::Error("[InputHelper::InputHelper] {0} could not be read; only keys work", kFile);
}

// Defined here because InputBindings is only forward-declared in the header, and unique_ptr cannot
// delete an incomplete type.
InputHelper::~InputHelper() = default;

const engine::Input* InputHelper::Device() const { return IsActive() ? engine::Input::Current() : nullptr; }

bool InputHelper::GetKey(int keyCode) const {
  const auto* input = Device();
  // A code without a platform name, such as None, gives an empty name and reads as not pressed.
  const auto name = KeyCode::PlatformName(keyCode);
  return input && !name.empty() && input->GetKey(name);
}

bool InputHelper::GetKeyDown(int keyCode) const {
  const auto* input = Device();
  const auto name = KeyCode::PlatformName(keyCode);
  return input && !name.empty() && input->GetKeyDown(name);
}

bool InputHelper::GetKeyUp(int keyCode) const {
  const auto* input = Device();
  const auto name = KeyCode::PlatformName(keyCode);
  return input && !name.empty() && input->GetKeyUp(name);
}

bool InputHelper::GetButton(std::string_view name) const {
  const auto* input = Device();
  return input && _bindings->GetButton(*input, name);
}

bool InputHelper::GetButtonDown(std::string_view name) const {
  const auto* input = Device();
  return input && _bindings->GetButtonDown(*input, name);
}

bool InputHelper::GetButtonUp(std::string_view name) const {
  const auto* input = Device();
  return input && _bindings->GetButtonUp(*input, name);
}

std::string InputHelper::KeyNameOf(std::string_view name) const {
  const auto names = _bindings->KeyNames(name);
  return names.empty() ? std::string() : names.front();
}

std::vector<engine::GamepadButton> InputHelper::PadButtonsOf(std::string_view name) const {
  return _bindings->Buttons(name);
}

void InputHelper::SetPadButtons(std::string_view name, std::vector<engine::GamepadButton> buttons) {
  _bindings->SetButtons(name, std::move(buttons));
}

float InputHelper::GetAxisRaw(std::string_view name) const {
  const auto* input = Device();
  if (!input) return 0;
  // The mouse axes are answered before the bindings are asked, so a binding with the same name is
  // not reached. Moving 10 pixels to the right gives about 1.0.
  if (name == "Mouse X") return input->MouseDelta().x * MouseAxisPerPixel;
  // Screen y grows downwards; the axis grows upwards.
  if (name == "Mouse Y") return -input->MouseDelta().y * MouseAxisPerPixel;
  return _bindings->GetAxis(*input, name);
}

float InputHelper::GetAxis(std::string_view name) const { return GetAxisRaw(name); }

bool InputHelper::GetMouseButton(int button) const {
  const auto* input = Device();
  // The range check comes before the cast, so a number outside 0..4 does not reach the device as a
  // MouseButton.
  return input && button >= 0 && button <= 4 && input->GetMouseButton(static_cast<engine::MouseButton>(button));
}

glm::vec2 InputHelper::MousePosition() const {
  const auto* input = engine::Input::Current();
  return input ? input->MousePosition() : glm::vec2(0);
}

}  // namespace game
