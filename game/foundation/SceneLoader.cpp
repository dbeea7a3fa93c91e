/*
 * Logs each scene request by name, then passes it to the engine runtime; the asynchronous form
 * returns the runtime's operation so the caller can follow it.
 */
#include "game/foundation/SceneLoader.hpp"

#include "engine/core/Log.hpp"

namespace game {

void SceneLoader::LoadScene(const std::string& name) {
  engine::log::Info("[SceneLoader::LoadScene] Load scene '{0}'", name);
  engine::Runtime::Get().LoadScene(name);
}

std::shared_ptr<engine::SceneLoadOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
  engine::log::Info("[SceneLoader::LoadSceneAsync] Load scene '{0}'", name);
  return engine::Runtime::Get().LoadSceneAsync(name);
}

}  // namespace game
