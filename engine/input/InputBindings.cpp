#include "engine/input/InputBindings.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace engine {
namespace {
constexpr float kPressPoint = 0.5f;

std::vector<std::string> Names(const nlohmann::json& node, const char* member) {
  std::vector<std::string> out;
  const auto it = node.find(member);
  if (it == node.end()) return out;
  if (it->is_string()) {
    out.push_back(it->get<std::string>());
  } else if (it->is_array()) {
    for (const auto& v : *it)
      if (v.is_string()) out.push_back(v.get<std::string>());
  }
  return out;
}

float Number(const nlohmann::json& node, const char* member, float fallback) {
  const auto it = node.find(member);
  return it != node.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

bool InputBindings::LoadFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    log::Error("[InputBindings::LoadFile] Cannot open '{0}'", path);
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return LoadJson(text.str());
}

bool InputBindings::LoadJson(std::string_view text) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    log::Error("[InputBindings::LoadJson] Bindings are not a JSON object");
    return false;
  }
  std::vector<Action> actions;
  for (const auto& item : root.items()) {
    // Named copies: lambdas below may not capture structured bindings on every compiler.
    const std::string name = item.key();
    const auto& node = item.value();
    if (!node.is_object()) {
      log::Warning("[InputBindings::LoadJson] Action '{0}' is not an object", name);
      continue;
    }
    Action action;
    action.Name = name;
    auto keys = [&](const char* member, std::vector<int>& out) {
      for (const auto& key : Names(node, member)) {
        const int code = Input::ScancodeFromName(key);
        if (code < 0)
          log::Warning("[InputBindings::LoadJson] Unknown key '{0}' in '{1}'", key, name);
        else
          out.push_back(code);
      }
    };
    keys("positive", action.Positive);
    keys("keys", action.Positive);
    keys("negative", action.Negative);
    for (const auto& b : Names(node, "buttons")) {
      GamepadButton button;
      if (Gamepads::ButtonFromName(b, button))
        action.Buttons.push_back(button);
      else
        log::Warning("[InputBindings::LoadJson] Unknown gamepad button '{0}' in '{1}'", b, name);
    }
    if (const auto axes = node.find("axes"); axes != node.end() && axes->is_array()) {
      for (const auto& a : *axes) {
        if (!a.is_object() || !a.contains("axis") || !a["axis"].is_string()) continue;
        const std::string axisName = a["axis"].get<std::string>();
        AxisBinding binding;
        if (axisName == "mousex") {
          binding.Source = AxisSource::MouseX;
        } else if (axisName == "mousey") {
          binding.Source = AxisSource::MouseY;
        } else if (axisName == "wheel") {
          binding.Source = AxisSource::Wheel;
        } else if (!Gamepads::AxisFromName(axisName, binding.Axis)) {
          log::Warning("[InputBindings::LoadJson] Unknown axis '{0}' in '{1}'", axisName, name);
          continue;
        }
        binding.Scale = Number(a, "scale", 1.0f);
        if (a.value("invert", false)) binding.Scale = -binding.Scale;
        binding.Deadzone = Number(a, "deadzone", -1.0f);
        action.Axes.push_back(binding);
      }
    }
    actions.push_back(std::move(action));
  }
  _actions = std::move(actions);
  return true;
}

std::vector<std::string> InputBindings::Actions() const {
  std::vector<std::string> out;
  for (const auto& a : _actions) out.push_back(a.Name);
  return out;
}

const InputBindings::Action* InputBindings::Find(std::string_view name) const {
  for (const auto& a : _actions)
    if (a.Name == name) return &a;
  return nullptr;
}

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

std::vector<std::string> InputBindings::KeyNames(std::string_view action) const {
  std::vector<std::string> names;
  if (const Action* a = Find(action))
    for (int code : a->Positive) names.push_back(Input::NameOfScancode(code));
  return names;
}

float InputBindings::GetAxis(const Input& input, std::string_view name) const {
  const Action* a = Find(name);
  if (!a) return 0.0f;
  auto any = [&](const std::vector<int>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](int k) { return input.GetKey(k); });
  };
  float value = (any(a->Positive) ? 1.0f : 0.0f) - (any(a->Negative) ? 1.0f : 0.0f);
  float mouse = 0.0f;
  for (const auto& b : a->Axes) {
    const float v = AxisValue(input, b);
    if (b.Source != AxisSource::Gamepad)
      mouse += v;
    else if (std::abs(v) > std::abs(value))
      value = v;
  }
  return value + mouse;
}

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
    return b.Source == AxisSource::Gamepad && std::abs(AxisValue(input, b)) >= kPressPoint;
  });
}

bool InputBindings::GetButtonDown(const Input& input, std::string_view name) const {
  const Action* a = Find(name);
  return a && AnyBound(*a, [&](int k) { return input.GetKeyDown(k); },
                       [&](GamepadButton b) { return input.Pads().ButtonDown(b); });
}

bool InputBindings::GetButtonUp(const Input& input, std::string_view name) const {
  const Action* a = Find(name);
  return a && AnyBound(*a, [&](int k) { return input.GetKeyUp(k); },
                       [&](GamepadButton b) { return input.Pads().ButtonUp(b); });
}

}  // namespace engine
