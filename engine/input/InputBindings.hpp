#pragma once
// Named actions bound to keys, gamepad buttons and axes, and mouse axes, read
// from JSON so key maps are data:
//   { "Horizontal": { "positive": ["D", "Right"], "negative": ["A", "Left"],
//                     "axes": [{ "axis": "leftx", "deadzone": 0.2 }] },
//     "Handbrake":  { "keys": ["Space"], "buttons": ["b"] },
//     "LookX":      { "axes": [{ "axis": "mousex", "scale": 0.1 }] } }
// Key names are SDL's; gamepad names are SDL GameController's; mouse axes are
// "mousex", "mousey" and "wheel". "invert" flips an axis.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Gamepads.hpp"

namespace engine {

class Input;

class InputBindings {
 public:
  // False (logged) when the text is not a JSON object of actions; unknown key
  // or axis names and values of the wrong type are skipped with a warning naming
  // `source`, line and column; the rest still loads.
  bool LoadJson(std::string_view json, std::string_view source = "input bindings");
  bool LoadFile(const std::string& path);

  bool Has(std::string_view action) const { return Find(action) != nullptr; }
  std::vector<std::string> Actions() const;
  // The names of the keys bound to an action (its positive side), as the keyboard labels them.
  std::vector<std::string> KeyNames(std::string_view action) const;
  // The gamepad buttons of an action; setting them replaces the loaded ones (the player's choice).
  std::vector<GamepadButton> Buttons(std::string_view action) const;
  void SetButtons(std::string_view action, std::vector<GamepadButton> buttons);

  // -1..1 from keys and gamepad axes (the strongest source wins); mouse axes
  // add their scaled motion on top, unclamped.
  float GetAxis(const Input& input, std::string_view action) const;
  // Held: any bound key or button, or a bound axis past half way.
  bool GetButton(const Input& input, std::string_view action) const;
  bool GetButtonDown(const Input& input, std::string_view action) const;
  bool GetButtonUp(const Input& input, std::string_view action) const;

 private:
  enum class AxisSource { Gamepad, MouseX, MouseY, Wheel };
  struct AxisBinding {
    AxisSource Source = AxisSource::Gamepad;
    GamepadAxis Axis = GamepadAxis::LeftX;
    float Scale = 1.0f;
    float Deadzone = -1.0f;  // below 0: the gamepads' own
  };
  struct Action {
    std::string Name;
    std::vector<int> Positive, Negative;  // scancodes
    std::vector<GamepadButton> Buttons;
    std::vector<AxisBinding> Axes;
  };
  const Action* Find(std::string_view name) const;
  static float AxisValue(const Input& input, const AxisBinding& binding);
  template <class KeyTest, class ButtonTest>
  static bool AnyBound(const Action& a, KeyTest key, ButtonTest button);

  std::vector<Action> _actions;
};

}  // namespace engine
