/*
 * Keeps the latest pause and focus state and raises the matching event for each change, but stays
 * quiet while a scene is loading.
 */
#include "game/core/ApplicationController.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace game {

STREETLINE_COMPONENT(ApplicationController);

namespace {
// A static inside the function is made on first use, so the query can be set before this file's
// own globals are ready.
std::function<bool()>& LoadingQuery() {
  static std::function<bool()> query;
  return query;
}
}  // namespace

void ApplicationController::SetSceneLoadingQuery(std::function<bool()> query) { LoadingQuery() = std::move(query); }

bool ApplicationController::SceneIsLoading() {
  // An empty query falls back to the runtime's own loading state.
  return LoadingQuery() ? LoadingQuery()() : engine::Runtime::Get().IsLoadingScene();
}

void ApplicationController::OnApplicationPause(bool paused) {
  IsPaused = paused;
  // The flag is already updated, but a change during loading raises no event then or later;
  // listeners must read IsPaused afterwards.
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
  IsFocused = focused;
  // The same rule as for pausing: IsFocused changes, the event is dropped.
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
