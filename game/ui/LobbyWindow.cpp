#include "game/ui/LobbyWindow.hpp"

#include <memory>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/core/ApplicationHelper.hpp"
#include "game/core/DefineHelper.hpp"
#include "game/core/GameplayStarter.hpp"
#include "game/core/SceneReferences.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(LobbyWindow);

void LobbyWindow::Visit(engine::Archive& a) { a.Field("_playButton", _playButton); }

void LobbyWindow::Init() {
  WindowSimple::Init();
  // Free driving: the city without traffic or the velocity timer.
  if (engine::UiButton* button = _playButton.Get())
    _playClick = button->Clicked.Subscribe([] {
      GameplayStarter::Instance().EnterGameplay(SceneReferences::Instance()->Gameplay.SceneName(),
                                                std::make_shared<RuntimeGameplayParameters>(false, false));
    });
}

void LobbyWindow::Back() {
  if (!DefineHelper::IsAndroidOrIOS()) return;
  auto* controller = WindowsController::Instance();
  if (!controller) return;
  ModalParameters parameters;
  parameters.MessageText = LocalizationController::Get("ui.exitGame");
  parameters.PositiveText = LocalizationController::Get("ui.no");
  parameters.NegativeText = LocalizationController::Get("ui.exit");
  parameters.NegativeCallback = [] { ApplicationHelper::Quit(); };
  controller->Show(WindowType::Modal, std::move(parameters));
}

}  // namespace game
