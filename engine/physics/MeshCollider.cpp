/*
 * Holds a collider's triangles and hands them to the physics side through Describe, along with
 * cooked data when CookAll has made some. Changes to the mesh or its options end in Refresh;
 * CookAll only fills _cooked, which waits for the next shape built from Describe.
 */
#include "engine/physics/MeshCollider.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/CookedMesh.hpp"

namespace engine {

STREETLINE_COMPONENT(MeshCollider);

MeshCollider::MeshCollider() : _mesh(std::make_shared<const CollisionMesh>()) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::Visit(Archive& a) {
  a.Field("_convex", _convex);
  a.Field("_smoothEdges", _smoothEdges);
  Collider::Visit(a);
}

void MeshCollider::SetConvex(bool convex) {
  _convex = convex;
  Refresh();
}

void MeshCollider::SetSmoothEdges(bool smooth) {
  _smoothEdges = smooth;
  Refresh();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  SetMesh(MakeCollisionMesh(std::move(vertices), std::move(indices)));
}

void MeshCollider::SetMesh(CollisionMeshPtr mesh) {
  // An empty mesh stands in for null, so Vertices() and HasShape() need no check.
  _mesh = mesh ? std::move(mesh) : std::make_shared<const CollisionMesh>();
  // The cooked data belongs to the old triangles, so it goes before Refresh.
  _cooked.reset();
  Refresh();
}

void MeshCollider::CookAll(const std::vector<MeshCollider*>& colliders) {
  std::vector<MeshCollider*> cooking;
  std::vector<CookedMesh::Request> requests;
  for (MeshCollider* collider : colliders) {
    if (!collider || collider->_convex || !collider->HasShape()) continue;
    // Both lists grow together, so result i belongs to collider i even when some were skipped.
    cooking.push_back(collider);
    requests.push_back({collider->_mesh, collider->GetTransform().LossyScale(), collider->_smoothEdges});
  }
  auto cooked = CookedMesh::CookAll(requests);
  for (std::size_t i = 0; i < cooking.size(); ++i) cooking[i]->_cooked = std::move(cooked[i]);
}

void MeshCollider::Describe(ShapeDesc& desc) const {
  desc.type = _convex ? ShapeType::ConvexHull : ShapeType::TriangleMesh;
  desc.mesh = _mesh;
  desc.cooked = _cooked;
  desc.smoothEdges = _smoothEdges;
}

}  // namespace engine
