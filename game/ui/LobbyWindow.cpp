/*
 * On phone builds, answers Back with a confirmation dialog: the method fills a ModalParameters and
 * hands it to the windows controller, and the game quits only from the dialog's negative callback.
 */
#include "game/ui/LobbyWindow.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/foundation/DefineHelper.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(LobbyWindow);

void LobbyWindow::Back() {
  if (!DefineHelper::IsAndroidOrIOS()) return;
  auto* controller = WindowsController::Instance();
  if (!controller) return;
  ModalParameters parameters;
  parameters.MessageText = LocalizationController::Get("ui.exitGame");
  // Staying has no callback, so this button just closes the dialog.
  parameters.PositiveText = LocalizationController::Get("ui.no");
  parameters.NegativeText = LocalizationController::Get("ui.exit");
  parameters.NegativeCallback = [] { ApplicationHelper::Quit(); };
  controller->Show(WindowType::Modal, std::move(parameters));
}

}  // namespace game
