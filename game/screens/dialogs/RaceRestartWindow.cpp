/*
 * Connects the two buttons of the lost-race dialog to the callbacks in its parameters; a click
 * closes the window first and calls afterwards.
 */
#include "game/screens/dialogs/RaceRestartWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"

namespace game {

STREETLINE_COMPONENT(RaceRestartWindow);

void RaceRestartWindow::Visit(engine::Archive& a) {
  a.Field("_restartButton", _restartButton);
  a.Field("_leaveButton", _leaveButton);
}

void RaceRestartWindow::CloseAndCall(std::function<void()> RaceRestartParameters::*callback) {
  // The callback is copied out before Back(), so the call no longer depends on Parameters once the
  // window closes. An unset callback leaves a button that just closes.
  auto call = Parameters.*callback;
  Back();
  if (call) call();
}

void RaceRestartWindow::Init() {
  WindowParameterized::Init();
  if (engine::UiButton* restart = _restartButton.Get())
    _subscriptions.push_back(restart->Clicked.Subscribe([this] { CloseAndCall(&RaceRestartParameters::RestartCallback); }));
  if (engine::UiButton* leave = _leaveButton.Get())
    _subscriptions.push_back(leave->Clicked.Subscribe([this] { CloseAndCall(&RaceRestartParameters::LeaveCallback); }));
}

}  // namespace game
