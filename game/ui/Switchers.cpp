/*
 * Connects each kind of switcher state to the view it changes: a graphic's colour, an image's
 * sprite or a label's translated text. The base class picks the on or off item and calls
 * UpdateView here, which does nothing when the view reference is empty.
 */
#include "game/ui/Switchers.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"

namespace game {

STREETLINE_COMPONENT(ColorSwitcher);
STREETLINE_COMPONENT(SpriteSwitcher);
STREETLINE_COMPONENT(TextSwitcher);

void ColorSwitcherState::Visit(engine::Archive& a) {
  a.Field("_graphic", _graphic);
  VisitItems(a);
}

void ColorSwitcherState::UpdateView(const engine::Color& item) {
  if (auto* graphic = _graphic.Get()) graphic->SetColor(item);
}

void SpriteSwitcherState::Visit(engine::Archive& a) {
  a.Field("_image", _image);
  VisitItems(a);
}

void SpriteSwitcherState::UpdateView(const std::string& item) {
  if (auto* image = _image.Get()) image->SetSprite(item);
}

void TextSwitcherState::Visit(engine::Archive& a) {
  a.Field("_label", _label);
  VisitItems(a);
}

void TextSwitcherState::UpdateView(const std::string& item) {
  if (auto* label = _label.Get()) label->SetText(LocalizationController::Get(item));
}

void TextSwitcher::Start() {
  // The new language is ignored as an argument: applying the current state again makes each label
  // look its key up afresh.
  _language = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { SetupActivity(IsActive); });
}

}  // namespace game
