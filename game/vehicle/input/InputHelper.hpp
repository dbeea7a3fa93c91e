#pragma once
// The one gate for raw keyboard, mouse and gamepad reads: everything answers
// false or 0 while it is inactive (phones, where touch goes elsewhere).
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "game/foundation/ActivityHelper.hpp"

namespace engine {
enum class GamepadButton;
class Input;
class InputBindings;
}  // namespace engine

namespace game {

class InputHelper : public ActivityHelper<InputHelper> {
 public:
  InputHelper();
  ~InputHelper();

  bool GetKey(int keyCode) const;
  bool GetKeyDown(int keyCode) const;
  bool GetKeyUp(int keyCode) const;
  // Named actions of content/settings/InputBindings.json (keys, gamepad buttons).
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  // The first key of an action as the keyboard labels it; empty when it has none.
  std::string KeyNameOf(std::string_view name) const;
  // The pad buttons of an action, as the bindings file gives them or as the player chose (PadBindOverrides).
  std::vector<engine::GamepadButton> PadButtonsOf(std::string_view name) const;
  void SetPadButtons(std::string_view name, std::vector<engine::GamepadButton> buttons);
  // Named axes; "Mouse X" and "Mouse Y" are the mouse's motion this frame.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool GetMouseButton(int button) const;
  glm::vec2 MousePosition() const;

  // Mouse axes report this much per pixel moved.
  static constexpr float MouseAxisPerPixel = 0.1f;

 private:
  const engine::Input* Device() const;
  std::unique_ptr<engine::InputBindings> _bindings;
};

}  // namespace game
