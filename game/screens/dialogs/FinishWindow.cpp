/*
 * Connects the finish window's replay button, if it has one, to playback of the last race, and
 * holds the subscription until the window is destroyed.
 */
#include "game/screens/dialogs/FinishWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/race/DriveRecorder.hpp"

namespace game {

STREETLINE_COMPONENT(FinishWindow);

void FinishWindow::Visit(engine::Archive& a) { a.Field("_replayButton", _replayButton); }

void FinishWindow::Init() {
  WindowSimple::Init();
  if (engine::UiButton* replay = _replayButton.Get())
    _subscriptions.push_back(replay->Clicked.Subscribe([] { DriveRecorder::WatchLastRace(); }));
}

}  // namespace game
