/*
 * Shows a single game entry on a templated item whose parts are bound through Visit. Init can cope
 * with missing parts: each reference is checked before use.
 */
#include "game/screens/lobby/GameItemView.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/EconomyServices.hpp"

namespace game {

STREETLINE_COMPONENT(GameItemView);

void GameItemView::Visit(engine::Archive& a) {
  a.Field("_titleLabel", _titleLabel);
  a.Field("_descriptionLabel", _descriptionLabel);
  a.Field("_imageIcon", _imageIcon);
  a.Field("_buttonPlay", _buttonPlay);
}

void GameItemView::Init(const GameEntry& game) {
  // A copy is kept because the play button reads the link from it at the time of the click.
  _game = game;
  if (engine::UiText* label = _titleLabel.Get()) label->SetText(game.Name);
  if (engine::UiText* label = _descriptionLabel.Get()) label->SetText(game.Description);
  // The template's grey square stands in until the icon has arrived.
  if (engine::UiImage* icon = _imageIcon.Get(); icon && !game.Icon.empty()) {
    icon->SetSprite(game.Icon);
    // White replaces the placeholder's grey tint, so the icon appears in its own colours.
    icon->SetColor(engine::Color::White());
  }
  if (engine::UiButton* button = _buttonPlay.Get())
    _play = button->Clicked.Subscribe([this] { EconomyServices::OpenUrl(_game.Link); });
}

}  // namespace game
