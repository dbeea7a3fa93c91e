#pragma once
// A triangle-mesh collider (static ground, buildings, car bodies that dent),
// or its convex hull when `Convex` is set; a moving body always uses the hull.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.hpp"

namespace engine {

class MeshCollider : public Collider {
 public:
  bool Convex() const { return _convex; }
  void SetConvex(bool convex);
  // Vertices in the object's own space, three indices per triangle. Setting
  // them again rebuilds the shape (after a dent, for example).
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<glm::vec3>& Vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& Indices() const { return _indices; }

  void Visit(Archive& a) override;

 protected:
  void Describe(ShapeDesc& desc) const override;
  bool HasShape() const override { return !_vertices.empty(); }

 private:
  bool _convex = false;
  std::vector<glm::vec3> _vertices;
  std::vector<std::uint32_t> _indices;
};

}  // namespace engine
