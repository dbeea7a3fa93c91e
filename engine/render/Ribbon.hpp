#pragma once
// Strips through a list of points that the surface shader turns to face the
// camera: the geometry of lines and trails.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.hpp"
#include "engine/render/Mesh.hpp"

namespace engine::Ribbon {

struct Point {
  glm::vec3 Position;
  float Width;
  Color Tint;
};

// Rewrites `mesh` with two vertices per point (u runs 0..1 along the strip).
void Build(Mesh& mesh, const std::vector<Point>& points);
// The same strip laid flat across `up` (skid marks on the road), drawn as is.
void BuildFlat(Mesh& mesh, const std::vector<Point>& points, const glm::vec3& up);

}  // namespace engine::Ribbon
