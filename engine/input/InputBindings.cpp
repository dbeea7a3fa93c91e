/*
 * Maps named actions from a JSON text to keys, gamepad buttons and axes, and answers the game's
 * queries by action name. Loading builds a complete new list of actions and installs it only at
 * the end, while a small reader class reports entries it has to skip. Queries look the action up
 * and read the Input passed to them, so no input state is kept here. They are therefore only as
 * current as that Input's frame.
 */
#include "engine/input/InputBindings.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace engine {
namespace {
// How far a gamepad axis must go, after deadzone and scale, to count as a held button in
// GetButton.
constexpr float kPressPoint = 0.5f;

// Reads one bindings text, warning with the place of every value it skips.
class BindingsReader {
 public:
  // Only views are kept, so the text and source must outlive the reader.
  BindingsReader(std::string_view text, std::string_view source) : _text(text), _source(source) {}

  // The pointer is a JSON path such as /Jump/keys/1, looked up in the text to tell the user where
  // the value stands.
  void Warn(const std::string& pointer, std::string_view what) const {
    log::Warning("[InputBindings::LoadJson] {0}: {1}", json::PlaceOf(_source, _text, pointer), what);
  }

  // A name or a list of names; anything else is skipped with a warning.
  std::vector<std::string> Names(const Json& node, const std::string& at, const char* member) const {
    std::vector<std::string> out;
    const auto it = node.find(member);
    // A missing member is normal and gives an empty list without a warning.
    if (it == node.end()) return out;
    const std::string pointer = at + "/" + member;
    if (it->is_string()) {
      out.push_back(it->get<std::string>());
    } else if (it->is_array()) {
      for (std::size_t i = 0; i < it->size(); ++i) {
        if ((*it)[i].is_string()) out.push_back((*it)[i].get<std::string>());
        else Warn(pointer + "/" + std::to_string(i), "expected a name");
      }
    } else {
      Warn(pointer, "expected a name or a list of names");
    }
    return out;
  }

  // A number within [low, high], else `fallback` with a warning.
  float Number(const Json& node, const std::string& at, const char* member, float fallback, float low, float high) const {
    const auto it = node.find(member);
    if (it == node.end()) return fallback;
    if (!it->is_number()) {
      Warn(at + "/" + member, "expected a number");
      return fallback;
    }
    const double value = it->get<double>();
    // Written as a negated range test so that a NaN, which fails every comparison, also ends in
    // the fallback.
    if (!(value >= low && value <= high)) {
      Warn(at + "/" + member, fmt::format("{} is outside {}..{}", value, low, high));
      return fallback;
    }
    return static_cast<float>(value);
  }

  bool Flag(const Json& node, const std::string& at, const char* member) const {
    const auto it = node.find(member);
    if (it == node.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    Warn(at + "/" + member, "expected true or false");
    return false;
  }

 private:
  std::string_view _text;
  std::string_view _source;
};

}  // namespace

bool InputBindings::LoadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    log::Error("[InputBindings::LoadFile] Cannot open '{0}'", path);
    return false;
  }
  // The whole file is read first, because warnings need the full text to work out their place.
  std::stringstream text;
  text << file.rdbuf();
  return LoadJson(text.str(), path);
}

// Fails only when the text does not parse or its root is not an object, and then the earlier
// bindings stay in force. Bad entries inside are skipped with a warning and the load still returns
// true.
bool InputBindings::LoadJson(std::string_view text, std::string_view source) {
  Json root;
  std::string error;
  if (!json::ParseText(text, source, root, error)) {
    log::Error("[InputBindings::LoadJson] {0}", error);
    return false;
  }
  if (!root.is_object()) {
    log::Error("[InputBindings::LoadJson] {0}: bindings are not a JSON object", json::Place(source, text, 0));
    return false;
  }
  const BindingsReader reader(text, source);
  std::vector<Action> actions;
  for (const auto& item : root.items()) {
    // Named copies: lambdas below may not capture structured bindings on every compiler.
    const std::string name = item.key();
    const std::string at = "/" + json::PointerToken(name);
    const auto& node = item.value();
    if (!node.is_object()) {
      reader.Warn(at, fmt::format("action '{}' is not an object", name));
      continue;
    }
    Action action;
    action.Name = name;
    // Appends to the list it is given, so "positive" and "keys" add up in Positive instead of one
    // replacing the other. An unknown key costs only itself, not the rest of the action.
    auto keys = [&](const char* member, std::vector<int>& out) {
      for (const auto& key : reader.Names(node, at, member)) {
        const int code = Input::ScancodeFromName(key);
        if (code < 0)
          reader.Warn(at + "/" + member, fmt::format("unknown key '{}' in '{}'", key, name));
        else
          out.push_back(code);
      }
    };
    keys("positive", action.Positive);
    keys("keys", action.Positive);
    keys("negative", action.Negative);
    for (const auto& b : reader.Names(node, at, "buttons")) {
      GamepadButton button;
      if (Gamepads::ButtonFromName(b, button))
        action.Buttons.push_back(button);
      else
        reader.Warn(at + "/buttons", fmt::format("unknown gamepad button '{}' in '{}'", b, name));
    }
    if (const auto axes = node.find("axes"); axes != node.end()) {
      if (!axes->is_array()) reader.Warn(at + "/axes", "expected a list of axes");
      // The is_array test is repeated in the loop condition so that a wrong type gives one warning
      // and no passes.
      for (std::size_t i = 0; axes->is_array() && i < axes->size(); ++i) {
        const Json& a = (*axes)[i];
        const std::string axisAt = at + "/axes/" + std::to_string(i);
        // Members can be looked up only on an object, so other types get the end iterator and are
        // rejected just below.
        const auto axis = a.is_object() ? a.find("axis") : a.end();
        if (!a.is_object() || axis == a.end() || !axis->is_string()) {
          reader.Warn(axisAt, "an axis is an object with an \"axis\" name");
          continue;
        }
        const std::string axisName = axis->get<std::string>();
        AxisBinding binding;
        // The mouse and wheel names are not SDL axis names, so they are matched before asking
        // Gamepads. The gamepad case sets only Axis and relies on the default Source of
        // AxisBinding.
        if (axisName == "mousex") {
          binding.Source = AxisSource::MouseX;
        } else if (axisName == "mousey") {
          binding.Source = AxisSource::MouseY;
        } else if (axisName == "wheel") {
          binding.Source = AxisSource::Wheel;
        } else if (!Gamepads::AxisFromName(axisName, binding.Axis)) {
          reader.Warn(axisAt + "/axis", fmt::format("unknown axis '{}' in '{}'", axisName, name));
          continue;
        }
        binding.Scale = reader.Number(a, axisAt, "scale", 1.0f, -1000.0f, 1000.0f);
        // Invert flips whatever sign the scale has: 2 becomes -2, and -2 becomes 2.
        if (reader.Flag(a, axisAt, "invert")) binding.Scale = -binding.Scale;
        // A negative value means no deadzone of its own, and AxisValue then uses the one shared by
        // the pads. Zero is a real setting that switches the deadzone off.
        binding.Deadzone = reader.Number(a, axisAt, "deadzone", -1.0f, -1.0f, 1.0f);
        action.Axes.push_back(binding);
      }
    }
    actions.push_back(std::move(action));
  }
  // Replaces the whole set at once, so actions missing from the new text are gone, as are changes
  // made through SetButtons.
  _actions = std::move(actions);
  return true;
}

std::vector<std::string> InputBindings::Actions() const {
  std::vector<std::string> out;
  for (const auto& a : _actions) out.push_back(a.Name);
  return out;
}

// The pointer leads into _actions and must not be kept across a load, which replaces that list.
const InputBindings::Action* InputBindings::Find(std::string_view name) const {
  for (const auto& a : _actions)
    if (a.Name == name) return &a;
  return nullptr;
}

// Mouse and wheel values are movement during the frame and are not limited. A gamepad axis is
// clamped after scaling: 0.6 with scale 2 gives 1, not 1.2. The pad argument of -1 takes the
// strongest pad.
float InputBindings::AxisValue(const Input& input, const AxisBinding& b) {
  switch (b.Source) {
    case AxisSource::MouseX: return input.MouseDelta().x * b.Scale;
    case AxisSource::MouseY: return input.MouseDelta().y * b.Scale;
    case AxisSource::Wheel: return input.MouseWheel() * b.Scale;
    case AxisSource::Gamepad: {
      const Gamepads& pads = input.Pads();
      const float deadzone = b.Deadzone >= 0 ? b.Deadzone : pads.Deadzone();
      return std::clamp(pads.Axis(b.Axis, deadzone, -1) * b.Scale, -1.0f, 1.0f);
    }
  }
  return 0.0f;
}

// Lists the positive keys only; those under "negative" are left out. An unknown action gives an
// empty list.
std::vector<std::string> InputBindings::KeyNames(std::string_view action) const {
  std::vector<std::string> names;
  if (const Action* a = Find(action))
    for (int code : a->Positive) names.push_back(Input::NameOfScancode(code));
  return names;
}

std::vector<GamepadButton> InputBindings::Buttons(std::string_view action) const {
  const Action* a = Find(action);
  return a ? a->Buttons : std::vector<GamepadButton>{};
}

// Replaces the buttons and leaves the action's keys and axes alone; an unknown action changes
// nothing.
void InputBindings::SetButtons(std::string_view action, std::vector<GamepadButton> buttons) {
  for (Action& a : _actions)
    if (a.Name == action) a.Buttons = std::move(buttons);
}

float InputBindings::GetAxis(const Input& input, std::string_view name) const {
  const Action* a = Find(name);
  if (!a) return 0.0f;
  auto any = [&](const std::vector<int>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](int k) { return input.GetKey(k); });
  };
  // Opposite keys held together cancel out to 0, which lets even a slight stick movement decide
  // the value.
  float value = (any(a->Positive) ? 1.0f : 0.0f) - (any(a->Negative) ? 1.0f : 0.0f);
  float mouse = 0.0f;
  // Keys and gamepad axes compete and the larger magnitude wins, while mouse and wheel are summed
  // separately. With a positive key held, a stick at -0.4 loses and the value stays 1; a mouse
  // axis giving 3 then makes the result 4, so callers cannot assume a range of -1 to 1.
  for (const auto& b : a->Axes) {
    const float v = AxisValue(input, b);
    if (b.Source != AxisSource::Gamepad)
      mouse += v;
    else if (std::abs(v) > std::abs(value))
      value = v;
  }
  return value + mouse;
}

// Negative keys count as well, so an action used as a button reacts to either direction. The
// caller's tests decide whether this means held, pressed or released.
template <class KeyTest, class ButtonTest>
bool InputBindings::AnyBound(const Action& a, KeyTest key, ButtonTest button) {
  return std::any_of(a.Positive.begin(), a.Positive.end(), key) ||
         std::any_of(a.Negative.begin(), a.Negative.end(), key) ||
         std::any_of(a.Buttons.begin(), a.Buttons.end(), button);
}

bool InputBindings::GetButton(const Input& input, std::string_view name) const {
  const Action* a = Find(name);
  if (!a) return false;
  if (AnyBound(*a, [&](int k) { return input.GetKey(k); }, [&](GamepadButton b) { return input.Pads().Button(b); }))
    return true;
  return std::any_of(a->Axes.begin(), a->Axes.end(), [&](const AxisBinding& b) {
    // Either direction counts, hence the magnitude. The scale matters too: an axis scaled by 0.4
    // peaks at 0.4 and never reaches the press point.
    return b.Source == AxisSource::Gamepad && std::abs(AxisValue(input, b)) >= kPressPoint;
  });
}

// Asks keys and gamepad buttons only, since axes keep no press or release marks. Each binding
// counts by itself, so pressing a second bound key while the first is held reports another press.
bool InputBindings::GetButtonDown(const Input& input, std::string_view name) const {
  const Action* a = Find(name);
  return a && AnyBound(*a, [&](int k) { return input.GetKeyDown(k); },
                       [&](GamepadButton b) { return input.Pads().ButtonDown(b); });
}

// True as soon as one binding is released, even if another still holds the action, so GetButton
// can be true in the same frame.
bool InputBindings::GetButtonUp(const Input& input, std::string_view name) const {
  const Action* a = Find(name);
  return a && AnyBound(*a, [&](int k) { return input.GetKeyUp(k); },
                       [&](GamepadButton b) { return input.Pads().ButtonUp(b); });
}

}  // namespace engine
