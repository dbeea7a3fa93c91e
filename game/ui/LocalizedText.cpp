/*
 * Keeps labels and dropdown options in the current language by looking their keys up again on each
 * language change. The label base class owns the key and the subscription and passes the
 * translation to its subclass's UpdateText, while the dropdown does the same over a list of keys.
 */
#include "game/ui/LocalizedText.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiDropdown.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"

namespace game {

STREETLINE_COMPONENT(LocalizedText);
STREETLINE_COMPONENT(LocalizedRichText);
STREETLINE_COMPONENT(LocalizedDropdown);

void LocalizedLabel::Visit(engine::Archive& a) { a.Field("_key", _key); }

void LocalizedLabel::OnEnable() {
  Refresh();
  // Disabling keeps the subscription, so enabling again must not add a second one.
  if (!_languageSubscription)
    _languageSubscription = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { Refresh(); });
}

void LocalizedLabel::SetKey(std::string key) {
  _key = std::move(key);
  Refresh();
}

void LocalizedLabel::Refresh() {
  // A label without a key keeps the text it already has.
  if (!_key.empty()) UpdateText(LocalizationController::Get(_key));
}

engine::UiText* LocalizedText::Label() {
  if (!_label) _label = GetComponent<engine::UiText>();
  return _label.Get();
}

void LocalizedText::UpdateText(const std::string& text) {
  if (engine::UiText* label = Label()) {
    label->SetRichText(false);
    label->SetText(text);
  }
}

void LocalizedRichText::UpdateText(const std::string& text) {
  if (!_label) _label = GetComponent<engine::UiText>();
  if (engine::UiText* label = _label.Get()) label->SetText(text);
}

void LocalizedDropdown::Visit(engine::Archive& a) {
  a.Field("_keys", _keys);
  a.Field("_dropdown", _dropdown);
}

void LocalizedDropdown::OnEnable() {
  if (!_dropdown) _dropdown = GetComponent<engine::UiDropdown>();
  Refresh();
  if (!_languageSubscription) _languageSubscription = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { Refresh(); });
}

void LocalizedDropdown::Refresh() {
  engine::UiDropdown* dropdown = _dropdown.Get();
  if (!dropdown) return;
  // Keys pair with options by position: with 3 keys and 2 options the third key is unused, and
  // options beyond the keys keep their text.
  for (std::size_t i = 0; i < _keys.size() && i < dropdown->Options().size(); ++i)
    dropdown->SetOptionText(i, LocalizationController::Get(_keys[i]));
  dropdown->RefreshShownValue();
}

}  // namespace game
