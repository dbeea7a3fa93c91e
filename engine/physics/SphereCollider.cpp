/*
 * Supplies a sphere's type and unscaled radius to the shape description; SetRadius stores the
 * value before Refresh, so Describe already reports the new one.
 */
#include "engine/physics/SphereCollider.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace engine {

STREETLINE_COMPONENT(SphereCollider);

void SphereCollider::Visit(Archive& a) {
  a.Field("_radius", _radius);
  Collider::Visit(a);
}

void SphereCollider::Describe(ShapeDesc& desc) const {
  desc.type = ShapeType::Sphere;
  desc.radius = _radius;
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  Refresh();
}

}  // namespace engine
