/*
 * Stops game time while the pause window is shown and opens that window on the cancel key. The
 * window pairs StopTime in Show with StartTime in Hide. The opener records the frame of each
 * window closing and, late in the frame, opens the pause window only when none closed in that
 * frame, no scene is loading and no window is current.
 */
#include "game/ui/PauseWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/GameplayStarter.hpp"
#include "game/core/TimeHelper.hpp"
#include "game/ui/GlobalSceneLoading.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(PauseWindow);
STREETLINE_COMPONENT(PauseOpener);

void PauseWindow::Visit(engine::Archive& a) { a.Field("_lobbyButton", _lobbyButton); }

void PauseWindow::Init() {
  WindowSimple::Init();
  if (engine::UiButton* button = _lobbyButton.Get())
    _lobbyClick = button->Clicked.Subscribe([] { GameplayStarter::Instance().LeaveGameplay(); });
}

void PauseWindow::Show() {
  WindowSimple::Show();
  TimeHelper::StopTime();
}

void PauseWindow::Hide() {
  WindowSimple::Hide();
  TimeHelper::StartTime();
}

void PauseOpener::Start() {
  _closed = WindowsController::WindowClosed().Subscribe([this](WindowType) {
    // Tells a real closing from the frame number's initial value, which alone could match the
    // current frame.
    _closedAny = true;
    _closedFrame = engine::Time::FrameCount();
  });
}

void PauseOpener::LateUpdate() {
  // After every Update: the key that just closed a window must not reopen one.
  if (!engine::UiSystem::Get().KeyWentDown(engine::UiKey::Cancel)) return;
  if (_closedAny && _closedFrame == engine::Time::FrameCount()) return;
  if (auto* loading = GlobalSceneLoading::Instance(); loading && loading->IsLoading) return;
  auto* windows = WindowsController::Instance();
  // An open window keeps the cancel key for itself; pause opens only over bare gameplay.
  if (windows && !windows->CurrentWindow()) windows->Show(WindowType::Pause);
}

}  // namespace game
