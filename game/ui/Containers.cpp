/*
 * Binds the button and label interfaces to the engine's widgets. Each looks for its widget on its
 * own object if none was assigned, and does nothing when there is none.
 */
#include "game/ui/Containers.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"

namespace game {

STREETLINE_COMPONENT(UiButtonContainer);
STREETLINE_COMPONENT(TextLabelContainer);

void UiButtonContainer::Visit(engine::Archive& a) { a.Field("_button", _button); }

void UiButtonContainer::AddListener(std::function<void()> callback) {
  if (!_button) _button = GetComponent<engine::UiButton>();
  // The subscription is kept so the callback stays attached until OnDestroy clears the list.
  if (engine::UiButton* button = _button.Get()) _listeners.push_back(button->Clicked.Subscribe(std::move(callback)));
}

void TextLabelContainer::Visit(engine::Archive& a) { a.Field("_label", _label); }

void TextLabelContainer::SetText(const std::string& text) {
  if (!_label) _label = GetComponent<engine::UiText>();
  if (engine::UiText* label = _label.Get()) label->SetText(text);
}

}  // namespace game
