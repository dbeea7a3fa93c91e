#pragma once
// A triangle-mesh collider (static ground, buildings, car bodies that dent),
// or its convex hull when `Convex` is set; a moving body always uses the hull.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.hpp"
#include "engine/physics/CollisionMesh.hpp"

namespace engine {

class CookedMesh;

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  bool Convex() const { return _convex; }
  void SetConvex(bool convex);
  // Off for what is only ever hit, never driven over (walls, posts): the edge
  // data is most of a mesh's cooking time and memory.
  bool SmoothEdges() const { return _smoothEdges; }
  void SetSmoothEdges(bool smooth);
  // Vertices in the object's own space, three indices per triangle. Setting
  // them again rebuilds the shape (after a dent, for example).
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  void SetMesh(CollisionMeshPtr mesh);
  const CollisionMeshPtr& Mesh() const { return _mesh; }
  const std::vector<glm::vec3>& Vertices() const { return _mesh->vertices; }
  const std::vector<std::uint32_t>& Indices() const { return _mesh->indices; }

  // Cooks the triangle meshes of many colliders at once on all cores, at their
  // objects' present scale, so that enabling them afterwards is cheap. Call it
  // while they are still inactive: a collider already in the world keeps its shape.
  static void CookAll(const std::vector<MeshCollider*>& colliders);

  void Visit(Archive& a) override;

 protected:
  void Describe(ShapeDesc& desc) const override;
  bool HasShape() const override { return !_mesh->vertices.empty(); }

 private:
  bool _convex = false;
  bool _smoothEdges = true;
  CollisionMeshPtr _mesh;  // never null
  std::shared_ptr<const CookedMesh> _cooked;
};

}  // namespace engine
