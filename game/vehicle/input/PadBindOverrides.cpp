/*
 * Keeps the player's pad button for each rebindable action as a number in persistent storage and
 * pushes the result into the input bindings. Init() first copies the buttons the bindings hold,
 * because Apply() overwrites them there and a reset needs them back. Lookups try the stored choice
 * and then that copy. Changes are stored first and applied after, since Apply() reads the storage.
 */
#include "game/vehicle/input/PadBindOverrides.hpp"

#include <algorithm>

#include "game/vehicle/input/InputHelper.hpp"

namespace game {
namespace {

using engine::GamepadButton;

// The shift by one keeps the button numbered 0 apart from no choice; button 3 is stored as 4.
constexpr std::int32_t kTableButton = 0;  // stored for "use the file's buttons"; a choice is the button + 1

}  // namespace

const std::vector<std::string>& PadBindOverrides::Rebindable() {
  // The order is part of the saved data: choices are stored by index, so moving or inserting a
  // name would hand saved buttons to other actions.
  static const std::vector<std::string> actions{"HandBrake", "Nitro", "Reset", "Map", "NextCamera"};
  return actions;
}

bool PadBindOverrides::IsAssignable(GamepadButton button) {
  // The range test also covers numbers cast from storage, which need not be a real button.
  return button != GamepadButton::Start && button != GamepadButton::Guide &&
         static_cast<int>(button) >= 0 && static_cast<int>(button) < engine::Gamepads::kButtonCount;
}

std::string PadBindOverrides::Label(GamepadButton button) {
  // Looked up by the button's numeric value, so the order must follow the enum's.
  static constexpr const char* kNames[engine::Gamepads::kButtonCount] = {
      "A", "B", "X", "Y", "Back", "Guide", "Start", "L3", "R3", "LB", "RB",
      "D-pad up", "D-pad down", "D-pad left", "D-pad right"};
  const int i = static_cast<int>(button);
  return i >= 0 && i < engine::Gamepads::kButtonCount ? kNames[i] : "";
}

void PadBindOverrides::Init(std::shared_ptr<IPersistentDataHandler> handler) {
  _handler = std::move(handler);
  _buttons = std::make_unique<PersistentIntDictionary<std::int32_t>>("pad_binds", *_handler,
                                                                     [](const std::int32_t&) { return kTableButton; });
  // Filled only once: on a second Init() the bindings may already hold the player's choices
  // instead of the file's buttons.
  if (_table.empty())
    for (const std::string& action : Rebindable()) _table.push_back(InputHelper::Instance().PadButtonsOf(action));
  for (std::size_t i = 0; i < Rebindable().size(); ++i) Apply(i);
}

std::optional<std::int32_t> PadBindOverrides::IndexOf(const std::string& action) {
  const auto& actions = Rebindable();
  const auto found = std::find(actions.begin(), actions.end(), action);
  if (found == actions.end()) return std::nullopt;
  return static_cast<std::int32_t>(found - actions.begin());
}

std::optional<GamepadButton> PadBindOverrides::TableButton(std::size_t index) const {
  if (index >= _table.size() || _table[index].empty()) return std::nullopt;
  return _table[index].front();
}

std::optional<GamepadButton> PadBindOverrides::ButtonFor(const std::string& action) {
  const auto index = IndexOf(action);
  if (!index) return std::nullopt;
  const auto i = static_cast<std::size_t>(*index);
  // Before Init() there is no storage and the table is empty, so a rebindable action yields no
  // button.
  const std::int32_t stored = _buttons ? _buttons->Get(*index) : kTableButton;
  // A stored value no pad has (a hand-edited profile) reads as no choice.
  if (stored > kTableButton && IsAssignable(static_cast<GamepadButton>(stored - 1)))
    return static_cast<GamepadButton>(stored - 1);
  return TableButton(i);
}

std::string PadBindOverrides::LabelFor(const std::string& action) {
  const auto button = ButtonFor(action);
  return button ? Label(*button) : std::string("-");
}

bool PadBindOverrides::Rebind(const std::string& action, GamepadButton button) {
  const auto index = IndexOf(action);
  if (!_buttons || !index || !IsAssignable(button)) return false;
  // Read before the loop stores anything, because this is the button the other action receives in
  // the swap.
  const auto previous = ButtonFor(action);
  for (std::size_t other = 0; other < Rebindable().size(); ++other) {
    // With HandBrake on A and Nitro on B, giving B to HandBrake stores A for Nitro here, and B for
    // HandBrake after the loop.
    if (other == static_cast<std::size_t>(*index) || ButtonFor(Rebindable()[other]) != button) continue;
    if (previous) Store(other, *previous);
    else _buttons->Set(static_cast<std::int32_t>(other), kTableButton);
    Apply(other);
  }
  Store(static_cast<std::size_t>(*index), button);
  Apply(static_cast<std::size_t>(*index));
  return true;
}

void PadBindOverrides::ResetAll() {
  if (!_buttons) return;
  for (std::size_t i = 0; i < Rebindable().size(); ++i) {
    _buttons->Set(static_cast<std::int32_t>(i), kTableButton);
    Apply(i);
  }
}

void PadBindOverrides::Store(std::size_t index, GamepadButton button) {
  // Picking the file's own first button is stored as no choice, so Apply() restores the file's
  // whole list, including further buttons.
  const bool table = TableButton(index) == button;
  _buttons->Set(static_cast<std::int32_t>(index), table ? kTableButton : static_cast<std::int32_t>(button) + 1);
}

void PadBindOverrides::Apply(std::size_t index) {
  const std::string& action = Rebindable()[index];
  const std::int32_t stored = _buttons ? _buttons->Get(static_cast<std::int32_t>(index)) : kTableButton;
  if (stored == kTableButton || !ButtonFor(action)) {
    InputHelper::Instance().SetPadButtons(action, index < _table.size() ? _table[index] : std::vector<GamepadButton>{});
    return;
  }
  // A choice replaces the action's whole button list with a single button.
  InputHelper::Instance().SetPadButtons(action, {*ButtonFor(action)});
}

}  // namespace game
