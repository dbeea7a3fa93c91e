/*
 * Reads a wheel template's size, spokes and rim colour by placing it in the scene, copying the
 * values from its WheelLook and destroying it again.
 */
#include "game/presentation/WheelModelShape.hpp"

#include "engine/core/GameObject.hpp"
#include "game/foundation/ObjectLoader.hpp"
#include "game/vehicle/CarBodyLook.hpp"

namespace game {

std::optional<WheelModelShape> WheelModelShape::Of(engine::Scene& scene, int wheelId) {
  const auto found = TemplateLoader::LoadWheel(wheelId);
  if (!found) return std::nullopt;
  WheelModelShape shape;
  // A template that yields no object still returns the default shape, not an empty result.
  if (engine::GameObject* probe = found->Instantiate(scene)) {
    if (const auto* look = probe->GetComponent<WheelLook>()) {
      shape.radius = look->Radius;
      shape.width = look->Width;
      shape.spokes = look->Spokes;
      shape.rim = look->RimColor;
    }
    engine::Destroy(probe);
  }
  return shape;
}

}  // namespace game
