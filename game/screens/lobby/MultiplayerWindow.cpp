/*
 * Offers the game modes as buttons, each of which enters gameplay with a scene and a pair of mode
 * flags. The start methods are static and use no window state, so they are subscribed directly and
 * can also be called from elsewhere.
 */
#include "game/screens/lobby/MultiplayerWindow.hpp"

#include <memory>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/flow/GameplayStarter.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/foundation/GameSettings.hpp"

namespace game {

STREETLINE_COMPONENT(MultiplayerWindow);

void MultiplayerWindow::Visit(engine::Archive& a) {
  a.Field("_freeModeButton", _freeModeButton);
  a.Field("_trafficModeButton", _trafficModeButton);
  a.Field("_testModeButton", _testModeButton);
}

void MultiplayerWindow::Init() {
  // The base window is set up before its buttons are hooked.
  WindowSimple::Init();
  if (engine::UiButton* b = _freeModeButton.Get()) _free = b->Clicked.Subscribe(&StartFreeMode);
  if (engine::UiButton* b = _trafficModeButton.Get()) _traffic = b->Clicked.Subscribe(&StartTrafficMode);
  if (engine::UiButton* b = _testModeButton.Get()) {
    // Outside test builds the button is hidden, though its click is subscribed either way.
    b->GetGameObject()->SetActive(GameSettings::Instance()->IsTest);
    _test = b->Clicked.Subscribe(&StartTestMode);
  }
}

// Free ride and traffic share the Gameplay scene and differ in the first flag alone: false here,
// true for traffic.
void MultiplayerWindow::StartFreeMode() {
  GameplayStarter::Instance().EnterGameplay(SceneReferences::Instance()->Gameplay.SceneName(),
                                            std::make_shared<RuntimeGameplayParameters>(false, false));
}

void MultiplayerWindow::StartTrafficMode() {
  GameplayStarter::Instance().EnterGameplay(SceneReferences::Instance()->Gameplay.SceneName(),
                                            std::make_shared<RuntimeGameplayParameters>(true, false));
}

// Uses the separate TestSpeed scene and is the one mode that sets the second flag.
void MultiplayerWindow::StartTestMode() {
  GameplayStarter::Instance().EnterGameplay(SceneReferences::Instance()->TestSpeed.SceneName(),
                                            std::make_shared<RuntimeGameplayParameters>(false, true));
}

}  // namespace game
