/*
 * Renders a wheel model to an image from its mesh and materials, and keeps one atlas sprite per
 * wheel id. The sprite name is the cache key, so a wheel found in the atlas is not painted again.
 */
#include "game/ui/WheelPortrait.hpp"

#include <fmt/format.h>

#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/presentation/CarBodyBuilder.hpp"
#include "game/presentation/WheelModelShape.hpp"
#include "game/ui/MeshPicture.hpp"
#include "game/ui/PictureSprites.hpp"

namespace game {
namespace {

// The rim faces +X: mostly from that side, with a glimpse of the tread.
const glm::vec3 kEye = glm::vec3(4.0f, 1.3f, 1.9f);

}  // namespace

engine::Image WheelPortrait::Paint(const WheelModelShape& shape, int size) {
  MeshPicture picture(kEye);
  picture.Add(*CarBodyBuilder::Wheel(shape.radius, shape.width, shape.spokes), CarBodyBuilder::WheelMaterials(shape.rim));
  return picture.Paint(size, size);
}

std::string WheelPortrait::SpriteFor(engine::Scene& scene, int wheelId) {
  const std::string name = fmt::format("WheelPortrait_{0}", wheelId);
  if (engine::UiSystem::Get().Sprites().Find(name)) return name;
  const auto shape = WheelModelShape::Of(scene, wheelId);
  // Without a shape nothing is registered, so the failure is not remembered and a later call tries
  // again.
  return shape ? PictureSprites::Register(name, Paint(*shape)) : std::string();
}

}  // namespace game
