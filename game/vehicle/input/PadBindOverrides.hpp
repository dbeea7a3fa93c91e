#pragma once
// The pad buttons the player chose instead of the bindings file's, kept with
// the profile as "pad_binds_<n>" (n: the action's place in Rebindable()). An
// action without a choice keeps the file's buttons. Giving an action a button
// that another action holds swaps them. Start stays the pause, as Escape does.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Gamepads.hpp"
#include "game/data/PersistentIntDictionary.hpp"
#include "game/foundation/Singleton.hpp"

namespace game {

class PadBindOverrides : public Singleton<PadBindOverrides> {
 public:
  // Reads the player's choices and puts them into the input bindings.
  void Init(std::shared_ptr<IPersistentDataHandler> handler);
  bool IsInitialized() const { return static_cast<bool>(_handler); }

  // The pad actions the player may rebind (names of the bindings file), in the options' order.
  static const std::vector<std::string>& Rebindable();
  // Face buttons, shoulders, stick clicks, the d-pad and Back; never Start or Guide.
  static bool IsAssignable(engine::GamepadButton button);
  // A short name as pads print it ("A", "LB", "R3", "D-pad up").
  static std::string Label(engine::GamepadButton button);

  // The button of an action now; none when it has no pad button at all.
  std::optional<engine::GamepadButton> ButtonFor(const std::string& action);
  std::string LabelFor(const std::string& action);
  // False (nothing stored) for an action that is not rebindable or a button it may not take.
  bool Rebind(const std::string& action, engine::GamepadButton button);
  void ResetAll();

 private:
  friend class Singleton<PadBindOverrides>;
  friend std::default_delete<PadBindOverrides>;
  PadBindOverrides() = default;
  ~PadBindOverrides() = default;
  static std::optional<std::int32_t> IndexOf(const std::string& action);
  std::optional<engine::GamepadButton> TableButton(std::size_t index) const;
  void Store(std::size_t index, engine::GamepadButton button);
  void Apply(std::size_t index);

  std::shared_ptr<IPersistentDataHandler> _handler;
  std::unique_ptr<PersistentIntDictionary<std::int32_t>> _buttons;
  // The bindings file's buttons, read before any choice replaced them.
  std::vector<std::vector<engine::GamepadButton>> _table;
};

}  // namespace game
