#pragma once
#include <memory>
#include <string>

#include "engine/core/Runtime.hpp"

namespace game {

class SceneLoader {
 public:
  // Replaces the current scene (at the end of this frame).
  static void LoadScene(const std::string& name);
  // Replaces it in the background; the operation reports progress.
  static std::shared_ptr<engine::SceneLoadOperation> LoadSceneAsync(const std::string& name);
};

}  // namespace game
