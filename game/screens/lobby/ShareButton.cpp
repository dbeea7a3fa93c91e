/*
 * Builds a localized text round the store link and copies it to the clipboard on a click.
 * ShareText is the one test for both paths: an empty result hides the object on enabling and makes
 * a click do nothing.
 */
#include "game/screens/lobby/ShareButton.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/foundation/UtilsHelper.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/net/ConfigStorage.hpp"
#include "game/ui/GlobalMessage.hpp"

namespace game {

STREETLINE_COMPONENT(ShareButton);

void ShareButton::Awake() {
  if (auto* button = GetComponent<engine::UiButton>()) _click = button->Clicked.Subscribe(&ShareButton::Share);
}

// The store link may come with the remote configuration, after the lobby opened.
void ShareButton::OnEnable() {
  if (ShareText().empty()) GetGameObject()->SetActive(false);
}

std::string ShareButton::ShareText() {
  const std::string link = ConfigStorage::Instance().GetShopLink();
  // Without this check the translation would be filled with an empty link and callers would take
  // it for a shareable text.
  if (link.empty()) return {};
  return LocalizationController::Get("ui.share.text", link);
}

void ShareButton::Share() {
  const std::string text = ShareText();
  if (text.empty()) return;
  UtilsHelper::CopyToClipboard(text);
  engine::log::Info("[ShareButton::Share] Share text copied to the clipboard");
  if (auto* message = GlobalMessage::Instance()) message->ShowForced(LocalizationController::Get("ui.share.copied"));
}

}  // namespace game
