/*
 * Records the application's pause and focus state and passes changes on as events, except while a
 * scene is loading.
 */
#include "game/session/ApplicationController.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/ui/GlobalSceneLoading.hpp"

namespace game {

STREETLINE_COMPONENT(ApplicationController);

// If the loading overlay exists, its answer alone counts; the engine is asked only without one.
bool ApplicationController::SceneIsLoading() {
  // The loading overlay knows about the fade and the wait around the engine's own load.
  if (const GlobalSceneLoading* loading = GlobalSceneLoading::ExistingInstance()) return loading->IsLoading;
  return engine::Runtime::Get().IsLoadingScene();
}

void ApplicationController::OnApplicationPause(bool paused) {
  // The flag is set before the loading check, so it stays correct even when the event is held
  // back. A held-back event is not raised later, so code that needs the state after a load must
  // read the flag.
  IsPaused = paused;
  if (SceneIsLoading()) return;
  if (paused) {
    engine::log::Info("[ApplicationController::OnApplicationPause] Application paused");
    Paused.Raise();
  } else {
    engine::log::Info("[ApplicationController::OnApplicationPause] Application unpaused");
    UnPaused.Raise();
  }
}

void ApplicationController::OnApplicationFocus(bool focused) {
  // Same order as for pausing: the flag first, then the event unless a scene is loading.
  IsFocused = focused;
  if (SceneIsLoading()) return;
  if (focused) {
    engine::log::Info("[ApplicationController::OnApplicationFocus] Application focused");
    Focused.Raise();
  } else {
    engine::log::Info("[ApplicationController::OnApplicationFocus] Application unfocused");
    UnFocused.Raise();
  }
}

}  // namespace game
