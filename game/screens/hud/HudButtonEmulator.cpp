#include "game/screens/hud/HudButtonEmulator.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPointerEvents.hpp"
#include "engine/ui/UiText.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/screens/hud/ConsumableButton.hpp"
#include "game/ui/ButtonController.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"
#include "game/vehicle/input/InputHelper.hpp"

namespace game {
namespace {

// A stick past this counts as the button held.
constexpr float kStickPress = 0.35f;
// Pointer id of presses made by keys, apart from the mouse (-1) and touches.
constexpr int kKeyPointer = -100;

}  // namespace

STREETLINE_COMPONENT(HudButtonEmulator);
STREETLINE_COMPONENT(HudConsumableButtonEmulator);

void HudButtonEmulator::Visit(engine::Archive& a) {
  a.Field("_button", _button);
  a.Field("_bind", _bind);
  a.Field("_action", _action);
  a.Field("_axis", _axis);
  a.Field("_axisSign", _axisSign);
  a.Field("_keyLabel", _keyLabel);
}

void HudButtonEmulator::Start() {
  // The key hint is a desktop thing; phones have no keys to show.
  if (engine::UiText* label = _keyLabel.Get()) {
    const bool shown = !ApplicationHelper::IsMobilePlatform() && _bind != BindCode::None;
    label->GetGameObject()->SetActive(shown);
    // An empty badge reads as a missing key: it goes with its label.
    if (engine::Transform* badge = label->GetTransform().Parent(); badge && badge != &GetTransform())
      badge->GetGameObject()->SetActive(shown);
    if (shown) {
      label->SetText(InputBindHelper::GetLiteral(_bind));
      FitBadge(*label);
    }
  }
}

void HudButtonEmulator::FitBadge(engine::UiText& label) {
  // The badge is the label's parent; it widens to its key's name ("Shift", "Space") and never narrows below round.
  engine::Transform* parent = label.GetTransform().Parent();
  auto* badge = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!badge) return;
  constexpr float kPadding = 16;
  const glm::vec2 size = badge->SizeDelta();
  badge->SetSizeDelta({std::max(size.y, label.PreferredSize().x + kPadding), size.y});
}

bool HudButtonEmulator::Acting() { return !ApplicationHelper::IsMobilePlatform() && InputHelper::Instance().IsActive(); }

bool HudButtonEmulator::Held() const {
  if (_bind != BindCode::None && InputBindHelper::GetBind(_bind)) return true;
  const InputHelper& input = InputHelper::Instance();
  if (!_action.empty() && input.GetButton(_action)) return true;
  return !_axis.empty() && input.GetAxis(_axis) * _axisSign > kStickPress;
}

void HudButtonEmulator::Press(ButtonController& button, bool down) {
  // Only the changes are sent, so a mouse holding the same button is not let go each frame.
  if (down == _pressed) return;
  _pressed = down;
  engine::PointerEventData data;
  data.pointerId = kKeyPointer;
  if (down) button.OnPointerDown(data);
  else button.OnPointerUp(data);
}

bool HudButtonEmulator::ClickOnKeyDown(ButtonController& button) {
  const bool held = Held();
  if (held && !_wasHeld) {
    engine::PointerEventData data;
    data.pointerId = kKeyPointer;
    button.OnPointerClick(data);
  }
  _wasHeld = held;
  return held;
}

void HudButtonEmulator::Update() {
  ButtonController* button = _button.Get();
  if (!button || !Acting()) return;
  Press(*button, ClickOnKeyDown(*button));
}

void HudButtonEmulator::OnDisable() {
  if (ButtonController* button = _button.Get(); button && _pressed) Press(*button, false);
  _wasHeld = false;
}

void HudConsumableButtonEmulator::Visit(engine::Archive& a) {
  HudButtonEmulator::Visit(a);
  a.Field("_consumable", _consumable);
}

void HudConsumableButtonEmulator::Update() {
  ButtonController* button = _button.Get();
  ConsumableButton* consumable = _consumable.Get();
  if (!button || !consumable || !Acting()) return;
  ClickOnKeyDown(*button);
  Press(*button, consumable->IsActive.Value());
}

}  // namespace game
