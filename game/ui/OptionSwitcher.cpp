/*
 * Shows the current item's translated key, written again by UpdateView when the index or the
 * language changes; the base class handles the stepping and calls the listener hooks.
 */
#include "game/ui/OptionSwitcher.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"

namespace game {

STREETLINE_COMPONENT(OptionTextSwitcher);

void OptionTextSwitcher::Visit(engine::Archive& a) {
  OptionBaseSwitcher::Visit(a);
  a.Field("_valueText", _valueText);
}

void OptionTextSwitcher::AddListeners() {
  _language = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { UpdateView(); });
}

void OptionTextSwitcher::UpdateView() {
  const TextSwitcherItem* item = Item();
  // Without an item the label is emptied, so no earlier value lingers.
  if (auto* label = _valueText.Get()) label->SetText(item ? LocalizationController::Get(item->Key) : std::string());
}

}  // namespace game
