/*
 * Answers whether an action's key is held, pressed or released, and what to call that key on
 * screen. A query goes from the action to its current key through InputBindOverrides, then to
 * InputHelper for the key's state. The fixed table here supplies the defaults that the overrides
 * fall back on.
 */
#include "game/vehicle/input/InputBindHelper.hpp"

#include "engine/core/Log.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/vehicle/input/InputBindOverrides.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/vehicle/input/KeyCode.hpp"

namespace game {
namespace {

// None must stay in the first row, because TryGetBind returns that row for a code it can't find.
constexpr InputBindHelper::Bind kBinds[] = {
    {BindCode::None, KeyCode::None, "None"},       {BindCode::Acceleration, 'w', "W"},
    {BindCode::Brake, 's', "S"},                   {BindCode::Right, 'd', "D"},
    {BindCode::Left, 'a', "A"},                    {BindCode::HandBrake, KeyCode::Space, "Space"},
    {BindCode::Nitro, KeyCode::LeftShift, "Shift"}, {BindCode::Pause, KeyCode::Escape, "Esc"},
    {BindCode::Reset, 'q', "Q"},                   {BindCode::Repair, 'r', "R"},
    {BindCode::Map, 'm', "M"},                     {BindCode::Wheel, 'b', "B"},
    {BindCode::Sound, 'h', "H"},                   {BindCode::Abs, 't', "T"},
    {BindCode::Esp, 'y', "Y"},
};

}  // namespace

const InputBindHelper::Bind& InputBindHelper::TryGetBind(BindCode code) {
  for (const auto& bind : kBinds)
    if (bind.code == code) return bind;
  engine::log::Error("[InputBindHelper::TryGetBind] Bind '{0}' not defined!", static_cast<int>(code));
  return kBinds[0];
}

// The overrides come back only for TableBind, which reads the table directly, so the two classes
// don't call each other in a loop.
int InputBindHelper::KeyFor(BindCode code) { return InputBindOverrides::Instance().KeyFor(code); }
bool InputBindHelper::GetBind(BindCode code) { return InputHelper::Instance().GetKey(KeyFor(code)); }
bool InputBindHelper::GetBindDown(BindCode code) { return InputHelper::Instance().GetKeyDown(KeyFor(code)); }
bool InputBindHelper::GetBindUp(BindCode code) { return InputHelper::Instance().GetKeyUp(KeyFor(code)); }
std::string InputBindHelper::GetLiteral(BindCode code) { return LocalizedKeyName(InputBindOverrides::Instance().LabelFor(code)); }

std::string InputBindHelper::LocalizedKeyName(const std::string& name) {
  // Keys with words on them ("Space", "Left Shift") have a text in the table; letters stay as they are.
  std::string key = "ui.key.";
  // Spaces are dropped to form the key: "Left Shift" looks up "ui.key.LeftShift". If the table has
  // no such entry, the name comes back unchanged.
  for (char c : name)
    if (c != ' ') key += c;
  const auto& table = LocalizationController::KeysValues();
  return table.find(key) != table.end() ? LocalizationController::Get(key) : name;
}

}  // namespace game
