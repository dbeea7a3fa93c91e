/*
 * Turns JSON text into object trees inside a scene. Both entry points parse first and log a
 * failure, then pass the parsed tree, together with its source name and text, to
 * ObjectTreeBuilder, which does the building.
 */
#include "engine/core/SceneFile.hpp"

#include "engine/core/JsonNodeArchive.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTreeBuilder.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

std::string SceneFile::PathOf(std::string_view sceneName) { return "scenes/" + std::string(sceneName) + ".json"; }

bool SceneFile::Load(const std::string& relativePath, Scene& scene) {
  std::string text;
  if (!Resources::ReadText(relativePath, text)) {
    log::Error("[SceneFile::Load] Can't read '{0}'", relativePath);
    return false;
  }
  Json root;
  std::string error;
  if (!json::ParseText(text, relativePath, root, error)) {
    log::Error("[SceneFile::Load] {0}", error);
    return false;
  }
  const auto objects = root.is_object() ? root.find("objects") : root.end();
  if (!root.is_object() || objects == root.end() || !objects->is_array()) {
    log::Error("[SceneFile::Load] {0}: a scene is a JSON object with a list of \"objects\"", json::Place(relativePath, text, 0));
    return false;
  }
  ObjectTreeBuilder builder(scene, relativePath, text);
  // The third tree gets the path "/objects/2". Build's result is not examined, so Load returns
  // true once the list is found, even an empty one.
  for (std::size_t i = 0; i < objects->size(); ++i) builder.Build((*objects)[i], nullptr, "/objects/" + std::to_string(i));
  return true;
}

GameObject* SceneFile::InstantiateText(std::string_view json, Scene& scene, Transform* parent,
                                       std::string_view sourceName) {
  Json node;
  std::string error;
  if (!json::ParseText(json, sourceName, node, error)) {
    log::Error("[SceneFile::InstantiateText] {0}", error);
    return nullptr;
  }
  return ObjectTreeBuilder(scene, std::string(sourceName), json).Build(node, parent);
}

}  // namespace engine
