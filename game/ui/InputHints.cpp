/*
 * Polls a key binding every frame and replays it on a button as pointer events, and writes a
 * binding's key name into a label once, at start.
 */
#include "game/ui/InputHints.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/ui/ButtonController.hpp"
#include "game/ui/Labels.hpp"
#include "game/vehicle/input/InputHelper.hpp"

namespace game {

STREETLINE_COMPONENT(ButtonEmulator);
STREETLINE_COMPONENT(HintLabel);

void ButtonEmulator::Visit(engine::Archive& a) {
  a.Field("_button", _button);
  a.Field("_bind", _bind);
}

void ButtonEmulator::Update() {
  ButtonController* button = _button.Get();
  if (!button || ApplicationHelper::IsMobilePlatform() || !InputHelper::Instance().IsActive()) return;
  engine::PointerEventData data;
  // The click is sent on the frame the key goes down, ahead of the pointer-down, and does not wait
  // for the release.
  if (InputBindHelper::GetBindDown(_bind)) button->OnPointerClick(data);
  // Sent every frame, not just on a change, so the button must bear repeated downs and ups.
  if (InputBindHelper::GetBind(_bind)) button->OnPointerDown(data);
  else button->OnPointerUp(data);
}

void HintLabel::Visit(engine::Archive& a) {
  a.Field("_bind", _bind);
  a.Field("_formattedLabel", _formattedLabel);
}

void HintLabel::Start() {
  // An assigned label wins over one on the same object.
  if (!_formattedLabel) _formattedLabel = GetComponent<FormattedLabel>();
  // As a format argument (a std::string would replace the whole text).
  const std::string literal = InputBindHelper::GetLiteral(_bind);
  if (FormattedLabel* label = _formattedLabel.Get()) label->UpdateText(literal.c_str());
}

}  // namespace game
