#pragma once
// The triangles of a collision mesh. They never change once made: the collider,
// its shape description and the physics shape all share one copy (a dent makes
// a new mesh rather than editing this one).

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct CollisionMesh {
  std::vector<glm::vec3> vertices;     // convex hull points or mesh vertices
  std::vector<std::uint32_t> indices;  // mesh triangles, three per triangle
};

using CollisionMeshPtr = std::shared_ptr<const CollisionMesh>;

inline CollisionMeshPtr MakeCollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  return std::make_shared<const CollisionMesh>(CollisionMesh{std::move(vertices), std::move(indices)});
}

}  // namespace engine
