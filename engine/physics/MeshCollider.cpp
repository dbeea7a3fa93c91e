#include "engine/physics/MeshCollider.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace engine {

STREETLINE_COMPONENT(MeshCollider);

void MeshCollider::Visit(Archive& a) {
  a.Field("_convex", _convex);
  Collider::Visit(a);
}

void MeshCollider::SetConvex(bool convex) {
  _convex = convex;
  Refresh();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  _vertices = std::move(vertices);
  _indices = std::move(indices);
  Refresh();
}

void MeshCollider::Describe(ShapeDesc& desc) const {
  desc.type = _convex ? ShapeType::ConvexHull : ShapeType::TriangleMesh;
  desc.vertices = _vertices;
  desc.indices = _indices;
}

}  // namespace engine
