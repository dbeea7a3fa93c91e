#pragma once
#include "engine/core/Event.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"

namespace game {

// Turns the platform's pause and focus notifications into game events.
class ApplicationController : public LocalSingletonBehaviour<ApplicationController> {
 public:
  engine::Event<> Paused, UnPaused, Focused, UnFocused;
  bool IsPaused = false;
  bool IsFocused = true;

  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);


 private:
  // Whether a scene is being loaded behind the loading overlay (then nothing is raised).
  static bool SceneIsLoading();
};

}  // namespace game
