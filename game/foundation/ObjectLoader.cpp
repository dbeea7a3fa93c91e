/*
 * Turns paths and numeric ids into object templates and picture paths. TemplateLoader formats an
 * id into a path and hands it to ObjectLoader, which asks engine::Resources whether the content
 * exists. A miss comes back as nullopt or an empty string for the caller to check. A template
 * holds just the path, so no object is made until Instantiate.
 */
#include "game/foundation/ObjectLoader.hpp"

#include <fmt/format.h>

#include "engine/core/Resources.hpp"

namespace game {

engine::GameObject* ObjectTemplate::Instantiate(engine::Scene& scene, engine::Transform* parent) const {
  return engine::Resources::Instantiate(path, scene, parent);
}

std::optional<ObjectTemplate> ObjectLoader::LoadTemplate(const std::string& path) {
  if (!engine::Resources::TemplateExists(path)) return std::nullopt;
  return ObjectTemplate{path};
}

bool ObjectLoader::TryLoadTemplate(const std::string& path, ObjectTemplate& result) {
  auto found = LoadTemplate(path);
  // On a miss result keeps what it held before, so callers must go by the return value.
  if (found) result = *found;
  return found.has_value();
}

std::string ObjectLoader::LoadTexturePath(const std::string& path) {
  // The icon of car 7 arrives as "Cars/Icons/T_Car_7" and becomes
  // "textures/Cars/Icons/T_Car_7.png".
  const std::string file = "textures/" + path + ".png";
  return engine::Resources::Exists(file) ? file : std::string();
}

std::optional<ObjectTemplate> TemplateLoader::LoadCar(int id) {
  return ObjectLoader::LoadTemplate(fmt::format("Cars/P_Car_{0}", id));
}

std::optional<ObjectTemplate> TemplateLoader::LoadWheel(int id) {
  return ObjectLoader::LoadTemplate(fmt::format("Wheels/P_Wheel_{0}", id));
}

std::string TemplateLoader::LoadCarIcon(int id) {
  return ObjectLoader::LoadTexturePath(fmt::format("Cars/Icons/T_Car_{0}", id));
}

std::string TemplateLoader::LoadWheelIcon(int id) {
  return ObjectLoader::LoadTexturePath(fmt::format("Wheels/Icons/T_Wheel_{0}", id));
}

}  // namespace game
