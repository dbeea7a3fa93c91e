#include "game/screens/options/KeyBindingsPanel.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiLayoutGroup.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/screens/options/OptionsRowFactory.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"
#include "game/vehicle/input/InputBindOverrides.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/vehicle/input/KeyCode.hpp"

namespace game {

STREETLINE_COMPONENT(KeyBindingsPanel);

namespace {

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

// The keys a binding may take, polled while listening.
std::vector<int> Candidates() {
  std::vector<int> keys;
  for (int key = 'a'; key <= 'z'; ++key) keys.push_back(key);
  for (int key : {KeyCode::Space, KeyCode::LeftShift, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::RightArrow,
                  KeyCode::LeftArrow})
    keys.push_back(key);
  return keys;
}

}  // namespace

void KeyBindingsPanel::Visit(engine::Archive& a) { a.Field("_list", _list); }

void KeyBindingsPanel::Start() {
  engine::GameObject* list = _list ? _list.Get() : GetGameObject();
  for (BindCode code : InputBindOverrides::Rebindable()) {
    engine::GameObject* line = engine::UiFactory::CreateElement("Bind", list->GetTransform(), {520, 64});
    line->AddComponent<engine::HorizontalLayoutGroup>();
    engine::UiText* caption = OptionsRowFactory::Caption(line->GetTransform(), "Action", 300, 64);
    caption->SetText(LocalizationController::Get(ActionKey(code)));
    OptionsRow key = OptionsRowFactory::Button(line->GetTransform(), "Key", 200, 60);
    Row& row = _rows[code];
    row.Key = key.Label;
    row.Click = key.Button->Clicked.Subscribe([this, code] { Listen(code); });
  }
  // The camera's key is fixed; it is listed so the player knows it.
  engine::GameObject* line = engine::UiFactory::CreateElement("Bind", list->GetTransform(), {520, 64});
  line->AddComponent<engine::HorizontalLayoutGroup>();
  OptionsRowFactory::Caption(line->GetTransform(), "Action", 300, 64)->SetText(LocalizationController::Get("ui.keys.camera"));
  OptionsRow camera = OptionsRowFactory::Button(line->GetTransform(), "Key", 200, 60);
  camera.Label->SetText(InputBindHelper::LocalizedKeyName(InputHelper::Instance().KeyNameOf("NextCamera")));
  camera.Button->SetInteractable(false);
  Refresh();
}

void KeyBindingsPanel::Listen(BindCode code) {
  _listening = code;
  Refresh();
}

void KeyBindingsPanel::Update() {
  if (_listening == BindCode::None) return;
  const InputHelper& input = InputHelper::Instance();
  if (input.GetKeyDown(KeyCode::Escape)) {
    _listening = BindCode::None;
    Refresh();
    return;
  }
  for (int key : Candidates())
    if (input.GetKeyDown(key)) return Assign(key);
}

void KeyBindingsPanel::Assign(int key) {
  if (_listening == BindCode::None) return;
  InputBindOverrides::Instance().Rebind(_listening, key);
  _listening = BindCode::None;
  Refresh();
}

void KeyBindingsPanel::Refresh() {
  for (auto& [code, row] : _rows)
    if (engine::UiText* label = row.Key.Get())
      label->SetText(code == _listening ? "..." : InputBindHelper::GetLiteral(code));
}

}  // namespace game
