/*
 * Supplies the capsule's radius, height and axis to Collider, which builds the shape; each setter
 * rebuilds it.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace engine {

STREETLINE_COMPONENT(CapsuleCollider);

void CapsuleCollider::Visit(Archive& a) {
  a.Field("_radius", _radius);
  a.Field("_height", _height);
  a.Field("_direction", _direction);
  // Comes last: when loading, the base calls Refresh, which needs the three values above.
  Collider::Visit(a);
}

void CapsuleCollider::Describe(ShapeDesc& desc) const {
  desc.type = ShapeType::Capsule;
  desc.radius = _radius;
  desc.height = _height;
  desc.direction = _direction;
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  Refresh();
}
void CapsuleCollider::SetHeight(float height) {
  _height = height;
  Refresh();
}
void CapsuleCollider::SetDirection(int axis) {
  _direction = axis;
  Refresh();
}

}  // namespace engine
