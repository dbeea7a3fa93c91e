/*
 * Listens for window closings and, late in each frame, turns a press of the cancel key into the
 * pause window. The closing event records its frame, and LateUpdate compares it with the current
 * one before it looks at scene loading and open windows.
 */
#include "game/session/PauseOpener.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/session/GameController.hpp"
#include "game/screens/dialogs/PauseParameters.hpp"
#include "game/ui/GlobalSceneLoading.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(PauseOpener);

void PauseOpener::Start() {
  _closed = WindowsController::WindowClosed().Subscribe([this](WindowType) {
    // Needed because _closedFrame starts at 0: without the flag, frame 0 would look like a frame
    // in which a window closed.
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
  if (!windows || windows->CurrentWindow()) return;
  const GameController* game = GameController::Instance();
  windows->Show(WindowType::Pause, PauseParameters(game ? game->CarController : nullptr));
}

}  // namespace game
