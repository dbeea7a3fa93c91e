/*
 * Fills a grid with one button per known language and keeps the stored language option in step
 * with the chosen one. Clicks and the initial selection both go through Select, which recolours
 * the buttons and writes the option.
 */
#include "game/screens/options/LanguageOptionsPanel.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/screens/options/OptionsRowFactory.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

STREETLINE_COMPONENT(LanguageOptionsPanel);

void LanguageOptionsPanel::Visit(engine::Archive& a) { a.Field("_grid", _grid); }

void LanguageOptionsPanel::Start() {
  engine::GameObject* grid = _grid ? _grid.Get() : GetGameObject();
  for (const std::string& language : LocalizationController::KnownLanguages()) {
    OptionsRow row = OptionsRowFactory::Button(grid->GetTransform(), language, 360, 96);
    row.Label->SetText(language);
    _items[language] = row.Button;
    _clicks[language] = row.Button->Clicked.Subscribe([this, language] { Select(language); });
  }
  _selected = UserOptions::Instance().Language().Value();
  // Runs after the buttons exist, so that the stored language is highlighted.
  Select(_selected);
}

// A language without a button leaves all buttons unmarked but is still stored.
void LanguageOptionsPanel::Select(const std::string& language) {
  for (auto& [name, item] : _items) {
    if (engine::UiButton* button = item.Get())
      if (auto* image = button->GetComponent<engine::UiImage>())
        image->SetColor(name == language ? UiStyle::Accent : engine::Color(0.165f, 0.184f, 0.231f, 1));
  }
  _selected = language;
  // Writes only on a real change, so the call from Start does not set the option again.
  if (UserOptions::Instance().Language().Value() != language) UserOptions::Instance().Language().SetValue(language);
}

}  // namespace game
