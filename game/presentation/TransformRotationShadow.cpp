#include "game/presentation/TransformRotationShadow.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Transform.hpp"

namespace game {

STREETLINE_COMPONENT(TransformRotationShadow);

void TransformRotationShadow::LateUpdate() {
  engine::Transform& shadow = GetTransform();
  const engine::Transform* car = shadow.Parent();
  if (!car) return;
  // Up to world up first, then the car's heading with the shadow's own tilt (none once level).
  const glm::vec3 up = shadow.Up();
  shadow.SetRotation(glm::quat(glm::normalize(up), glm::vec3(0, 1, 0)) * shadow.Rotation());
  const glm::vec3 own = shadow.EulerAngles();
  shadow.SetEulerAngles({own.x, car->EulerAngles().y, own.z});
}

}  // namespace game
