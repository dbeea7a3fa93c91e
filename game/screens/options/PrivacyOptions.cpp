/*
 * Asks for the player's consent to analytics in a modal dialog and builds the button meant to open
 * it. The two functions are independent: AddButton returns the button without a click handler, so
 * the caller must connect it to ShowPrivacyOptions.
 */
#include "game/screens/options/PrivacyOptions.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ads/Analytics.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/screens/options/OptionsRowFactory.hpp"
#include "game/ui/LocalizedText.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

void PrivacyOptions::ShowPrivacyOptions() {
  auto* windows = WindowsController::Instance();
  // Without a windows controller no dialog appears and the consent stays as it was.
  if (!windows) return;
  ModalParameters parameters;
  parameters.MessageText = LocalizationController::Get("ui.privacy.message");
  parameters.PositiveText = LocalizationController::Get("ui.privacy.allow");
  // The callbacks capture nothing, so they can run after this function has returned.
  parameters.PositiveCallback = [] { Analytics::SetConsent(true); };
  parameters.NegativeText = LocalizationController::Get("ui.privacy.deny");
  parameters.NegativeCallback = [] { Analytics::SetConsent(false); };
  windows->Show(WindowType::Modal, std::move(parameters));
}

engine::UiButton* PrivacyOptions::AddButton(engine::Transform& panel) {
  OptionsRow row = OptionsRowFactory::Button(panel, "PrivacyButton", 300, 80);
  auto& rect = engine::UiFactory::Rect(*row.Button->GetGameObject());
  // Both anchors sit in the panel's bottom left corner, so the button keeps its size and offset
  // when the panel is resized.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetAnchoredPosition({190, 60});
  // One line, shrunk to fit: the longest translations are single long words.
  row.Label->SetWrap(false);
  row.Label->SetAutoSize(true, 18, 28);
  row.Label->GetGameObject()->AddComponent<LocalizedText>()->SetKey("ui.privacy");
  return row.Button;
}

}  // namespace game
