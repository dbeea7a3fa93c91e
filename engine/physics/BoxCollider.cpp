/*
 * Supplies the box's type and edge lengths to Collider, which builds the shape.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace engine {

STREETLINE_COMPONENT(BoxCollider);

void BoxCollider::Visit(Archive& a) {
  // Read before the base's fields, because loading there ends in Refresh.
  a.Field("_size", _size);
  Collider::Visit(a);
}

void BoxCollider::Describe(ShapeDesc& desc) const {
  desc.type = ShapeType::Box;
  desc.size = _size;
}

void BoxCollider::SetSize(const glm::vec3& size) {
  _size = size;
  Refresh();
}

}  // namespace engine
