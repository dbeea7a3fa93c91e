/*
 * Shows one news item taken from the window's Parameters, which are read afresh on each Show.
 * Missing text and a missing button name fall back to localized defaults, and a missing picture
 * hides its object. The button is hooked once in Init but looks up its action at the click, so it
 * follows the item currently shown.
 */
#include "game/screens/lobby/NewsWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"

namespace game {

STREETLINE_COMPONENT(NewsWindow);

void NewsWindow::Visit(engine::Archive& a) {
  a.Field("_contentImage", _contentImage);
  a.Field("_contentObject", _contentObject);
  a.Field("_contentLabel", _contentLabel);
  a.Field("_buttonNameLabel", _buttonNameLabel);
  a.Field("_continueButton", _continueButton);
}

void NewsWindow::Init() {
  WindowSimple::Init();
  if (engine::UiButton* button = _continueButton.Get())
    _continue = button->Clicked.Subscribe([this] {
      // The callback may open another window: this one leaves first.
      auto callback = Parameters.ButtonCallback;
      // The local copy of the callback keeps it usable whatever happens to Parameters once the
      // window has gone back.
      Back();
      if (callback) callback();
    });
}

void NewsWindow::Show() {
  WindowSimple::Show();
  ShowPicture();
  const bool empty = Parameters.ContentText.empty();
  if (engine::UiText* label = _contentLabel.Get())
    label->SetText(empty ? LocalizationController::Get("ui.news.empty") : Parameters.ContentText);
  if (engine::UiText* label = _buttonNameLabel.Get())
    label->SetText(Parameters.ButtonName.empty() ? LocalizationController::Get("ui.ok") : Parameters.ButtonName);
}

void NewsWindow::ShowPicture() {
  // An empty name and a name the atlas does not hold both give null, and both hide the picture.
  const engine::Sprite* sprite =
      Parameters.Sprite.empty() ? nullptr : engine::UiSystem::Get().Sprites().Find(Parameters.Sprite);
  engine::GameObject* content = _contentObject.Get();
  if (content) content->SetActive(sprite != nullptr);
  // The image keeps its previous sprite here, unseen because its object has just been switched
  // off.
  if (!sprite) return;
  // The picture keeps its own pixel size.
  if (auto* rect = content ? content->GetComponent<engine::RectTransform>() : nullptr) rect->SetSizeDelta(sprite->size);
  if (engine::UiImage* image = _contentImage.Get()) image->SetSprite(Parameters.Sprite);
}

}  // namespace game
