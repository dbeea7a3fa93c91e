/*
 * Builds one row for each rebindable driving action plus a last row for the camera, and turns
 * clicks on them into new key or pad bindings. A click puts the panel into one of two waiting
 * states that exclude each other: _listening holds a key action, _listeningPad a pad action.
 * Update then polls the devices until a usable input arrives and hands it to Assign or AssignPad,
 * which store it through the override singletons, end the wait and redraw. Refresh draws the
 * labels from that same state, showing dots on the row that waits.
 */
#include "game/screens/options/KeyBindingsPanel.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiLayoutGroup.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/screens/options/OptionsRowFactory.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"
#include "game/vehicle/input/InputBindOverrides.hpp"
#include "game/vehicle/input/PadBindOverrides.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/vehicle/input/KeyCode.hpp"

namespace game {

STREETLINE_COMPONENT(KeyBindingsPanel);

namespace {

// Localization key of a row's caption. An action without a case here would have its caption looked
// up with an empty key.
const char* ActionKey(BindCode code) {
  switch (code) {
    case BindCode::Acceleration: return "ui.keys.accelerate";
    case BindCode::Brake: return "ui.keys.brake";
    case BindCode::Left: return "ui.keys.left";
    case BindCode::Right: return "ui.keys.right";
    case BindCode::HandBrake: return "ui.keys.handbrake";
    case BindCode::Nitro: return "ui.nitro";
    case BindCode::Reset: return "ui.keys.reset";
    case BindCode::Repair: return "ui.keys.repair";
    case BindCode::Map: return "ui.options.map";
    case BindCode::Wheel: return "ui.keys.tyres";
    case BindCode::Sound: return "ui.options.sounds";
    case BindCode::Abs: return "ui.keys.abs";
    case BindCode::Esp: return "ui.keys.esp";
    default: return "";
  }
}

// The pad action of the bindings file that does what a key row does; empty when the pad has none.
std::string PadActionOf(BindCode code) {
  switch (code) {
    case BindCode::HandBrake: return "HandBrake";
    case BindCode::Nitro: return "Nitro";
    case BindCode::Reset: return "Reset";
    case BindCode::Map: return "Map";
    // With an empty name AddRow leaves a gap where the pad button would be.
    default: return "";
  }
}

// The keys a binding may take, polled while listening.
std::vector<int> Candidates() {
  // The order decides ties: if two of these keys go down in the same frame, Update takes the one
  // listed first. Escape is absent because it cancels the wait.
  std::vector<int> keys;
  for (int key = 'a'; key <= 'z'; ++key) keys.push_back(key);
  for (int key : {KeyCode::Space, KeyCode::LeftShift, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::RightArrow,
                  KeyCode::LeftArrow})
    keys.push_back(key);
  return keys;
}

}  // namespace

void KeyBindingsPanel::Visit(engine::Archive& a) { a.Field("_list", _list); }

void KeyBindingsPanel::AddRow(engine::Transform& list, BindCode code, const std::string& caption,
                              const std::string& padAction) {
  engine::GameObject* line = engine::UiFactory::CreateElement("Bind", list, {kRowWidth, 64});
  line->AddComponent<engine::HorizontalLayoutGroup>();
  engine::UiText* text = OptionsRowFactory::Caption(line->GetTransform(), "Action", kCaptionWidth, 64);
  text->SetText(caption);
  text->SetAutoSize(true, 18, 30);
  // None stands for the camera row, so _rows never holds that code. Refresh relies on this:
  // _listening is None at rest and then matches no key row.
  Row& row = code == BindCode::None ? _camera : _rows[code];
  OptionsRow key = OptionsRowFactory::Button(line->GetTransform(), "Key", kBindWidth, 60);
  row.Key = key.Label;
  // The camera's key button is disabled and gets no click handler, so Listen is never called for
  // None from here.
  if (code == BindCode::None) key.Button->SetInteractable(false);
  else row.Click = key.Button->Clicked.Subscribe([this, code] { Listen(code); });
  row.PadAction = padAction;
  if (padAction.empty()) {
    // An empty element of the button's size keeps the row as wide as those with a pad button.
    engine::UiFactory::CreateElement("NoPad", line->GetTransform(), {kBindWidth, 60});
    return;
  }
  OptionsRow pad = OptionsRowFactory::Button(line->GetTransform(), "Pad", kBindWidth, 60);
  pad.Label->SetAutoSize(true, 18, 32);
  row.Pad = pad.Label;
  // The action is captured by copy, since the parameter may refer to a temporary that is gone by
  // the time of the click.
  row.PadClick = pad.Button->Clicked.Subscribe([this, padAction] { ListenPad(padAction); });
}

void KeyBindingsPanel::Start() {
  // Without a list object set, the rows go under the panel's own object.
  engine::GameObject* list = _list ? _list.Get() : GetGameObject();
  for (BindCode code : InputBindOverrides::Rebindable())
    AddRow(list->GetTransform(), code, LocalizationController::Get(ActionKey(code)), PadActionOf(code));
  // The camera's key is fixed; it is listed so the player knows it, and its pad button is the player's.
  AddRow(list->GetTransform(), BindCode::None, LocalizationController::Get("ui.keys.camera"), "NextCamera");
  Refresh();
}

void KeyBindingsPanel::Listen(BindCode code) {
  // Clearing the pad wait first keeps a single wait active; clicking another row simply moves it
  // there.
  _listeningPad.clear();
  _listening = code;
  Refresh();
}

void KeyBindingsPanel::ListenPad(const std::string& action) {
  _listening = BindCode::None;
  _listeningPad = action;
  Refresh();
}

// Resets the state without redrawing, so Assign, AssignPad and the cancel path call Refresh after
// it.
void KeyBindingsPanel::StopListening() {
  _listening = BindCode::None;
  _listeningPad.clear();
}

void KeyBindingsPanel::Update() {
  if (_listening == BindCode::None && _listeningPad.empty()) return;
  const InputHelper& input = InputHelper::Instance();
  // The pad is read only while input is active; otherwise device stays null and the pad checks are
  // skipped.
  const engine::Input* device = input.IsActive() ? engine::Input::Current() : nullptr;
  // Tested before any assignment and for both kinds of wait, so Start cancels even while a pad
  // button is awaited.
  if (input.GetKeyDown(KeyCode::Escape) || (device && device->Pads().ButtonDown(engine::GamepadButton::Start))) {
    StopListening();
    Refresh();
    return;
  }
  if (_listening != BindCode::None) {
    for (int key : Candidates())
      if (input.GetKeyDown(key)) return Assign(key);
    // While a key is awaited, pad buttons other than Start are ignored.
    return;
  }
  if (!device) return;
  // Buttons are tried in the order of their enum values, and the first assignable one pressed this
  // frame wins.
  for (int b = 0; b < engine::Gamepads::kButtonCount; ++b) {
    const auto button = static_cast<engine::GamepadButton>(b);
    if (PadBindOverrides::IsAssignable(button) && device->Pads().ButtonDown(button)) return AssignPad(button);
  }
}

void KeyBindingsPanel::Assign(int key) {
  if (_listening == BindCode::None) return;
  // The binding must be stored before StopListening, which clears the action it belongs to.
  InputBindOverrides::Instance().Rebind(_listening, key);
  StopListening();
  Refresh();
}

void KeyBindingsPanel::AssignPad(engine::GamepadButton button) {
  if (_listeningPad.empty()) return;
  PadBindOverrides::Instance().Rebind(_listeningPad, button);
  StopListening();
  Refresh();
}

void KeyBindingsPanel::Refresh() {
  for (auto& [code, row] : _rows)
    if (engine::UiText* label = row.Key.Get())
      label->SetText(code == _listening ? "..." : InputBindHelper::GetLiteral(code));
  if (engine::UiText* label = _camera.Key.Get())
    label->SetText(InputBindHelper::LocalizedKeyName(InputHelper::Instance().KeyNameOf("NextCamera")));
  // A row without a pad button has an empty PadAction, equal to _listeningPad at rest. Its Pad
  // reference is unset, so the comparison is not reached for it.
  auto padLabel = [this](Row& row) {
    if (engine::UiText* label = row.Pad.Get())
      label->SetText(row.PadAction == _listeningPad ? "..." : PadBindOverrides::Instance().LabelFor(row.PadAction));
  };
  for (auto& [code, row] : _rows) padLabel(row);
  padLabel(_camera);
}

}  // namespace game
