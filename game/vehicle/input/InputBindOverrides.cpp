/*
 * Layers the player's key choices over the fixed table. Each choice is a stored number per action,
 * where zero means no choice, and lookups turn that zero into the table's key. Until Init supplies
 * the storage, lookups give the table's keys and changes are refused or ignored.
 */
#include "game/vehicle/input/InputBindOverrides.hpp"

#include <algorithm>

#include "game/vehicle/input/KeyCode.hpp"

namespace game {
namespace {

constexpr std::int32_t kTableKey = 0;  // stored for "use the table's key"

std::int32_t Code(BindCode code) { return static_cast<std::int32_t>(code); }

}  // namespace

void InputBindOverrides::Init(std::shared_ptr<IPersistentDataHandler> handler) {
  _handler = std::move(handler);
  // The dictionary works on the handler by reference, so the handler is stored first and kept for
  // as long as the dictionary. The callback makes an action without a stored value read as the
  // table's key.
  _keys = std::make_unique<PersistentIntDictionary<std::int32_t>>("key_binds", *_handler,
                                                                  [](const std::int32_t&) { return kTableKey; });
}

const std::vector<BindCode>& InputBindOverrides::Rebindable() {
  // Pause stays on Escape: it is also the UI's back key.
  static const std::vector<BindCode> codes{BindCode::Acceleration, BindCode::Brake,  BindCode::Left,
                                           BindCode::Right,        BindCode::HandBrake, BindCode::Nitro,
                                           BindCode::Reset,        BindCode::Repair, BindCode::Map,
                                           BindCode::Wheel,        BindCode::Sound,  BindCode::Abs,
                                           BindCode::Esp};
  return codes;
}

bool InputBindOverrides::IsAssignable(int key) {
  return (key >= 'a' && key <= 'z') || key == KeyCode::Space || key == KeyCode::LeftShift ||
         (key >= KeyCode::UpArrow && key <= KeyCode::LeftArrow);
}

int InputBindOverrides::KeyFor(BindCode code) { return KeyFor(code, InputBindHelper::TableBind(code)); }

int InputBindOverrides::KeyFor(BindCode code, const InputBindHelper::Bind& table) {
  if (!_keys) return table.key;
  const std::int32_t stored = _keys->Get(Code(code));
  return stored == kTableKey ? table.key : stored;
}

// If Brake has been given 'w', it reads "W", the label Acceleration has in the table.
std::string InputBindOverrides::LabelFor(BindCode code) {
  const InputBindHelper::Bind& table = InputBindHelper::TableBind(code);
  const int key = KeyFor(code, table);
  if (key == table.key) return table.label;
  // A key another action has in the table reads as it does there.
  for (BindCode other : Rebindable())
    if (InputBindHelper::TableBind(other).key == key) return InputBindHelper::TableBind(other).label;
  return std::string(KeyCode::PlatformName(key));
}

bool InputBindOverrides::Rebind(BindCode code, int key) {
  const auto& codes = Rebindable();
  if (!_keys || std::find(codes.begin(), codes.end(), code) == codes.end() || !IsAssignable(key)) return false;
  // The old key is read before any write, since the swap hands it to the other action.
  const int previous = KeyFor(code);
  for (BindCode other : codes) {
    if (other == code || KeyFor(other) != key) continue;
    // With the default keys, giving Acceleration 's' stores 'w' for Brake. Giving Acceleration 'w'
    // again returns 's' to Brake, which is its table key, so both end up stored as zero.
    _keys->Set(Code(other), previous == InputBindHelper::TableBind(other).key ? kTableKey : previous);
  }
  _keys->Set(Code(code), key == InputBindHelper::TableBind(code).key ? kTableKey : key);
  return true;
}

void InputBindOverrides::ResetAll() {
  if (!_keys) return;
  // Writes the zero marker instead of the table's keys, so the actions go on following the table.
  for (BindCode code : Rebindable()) _keys->Set(Code(code), kTableKey);
}

}  // namespace game
