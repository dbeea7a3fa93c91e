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
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    log::Error("[SceneFile::Load] '{0}' is not a JSON object", relativePath);
    return false;
  }
  ObjectTreeBuilder builder(scene, relativePath);
  if (auto objects = root.find("objects"); objects != root.end() && objects->is_array()) {
    for (const Json& node : *objects) builder.Build(node, nullptr);
  }
  return true;
}

GameObject* SceneFile::InstantiateText(std::string_view json, Scene& scene, Transform* parent,
                                       std::string_view sourceName) {
  const Json node = Json::parse(json, nullptr, false);
  if (node.is_discarded()) {
    log::Error("[SceneFile::InstantiateText] '{0}' is not JSON", sourceName);
    return nullptr;
  }
  return ObjectTreeBuilder(scene, std::string(sourceName)).Build(node, parent);
}

}  // namespace engine
