/*
 * Takes six planes out of a view-projection matrix and tests boxes and points against them. A
 * shape is rejected as soon as one plane has it wholly outside.
 */
#include "engine/render/Frustum.hpp"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix (glm is column-major: m[col][row]).
  const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  // A point is inside when -w <= x <= w in clip space; x + w >= 0 gives r3 + r0, w - x >= 0 gives
  // r3 - r0, and likewise for y and z.
  _planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (auto& p : _planes) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0.0f) p /= len;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  if (box.IsEmpty()) return false;
  for (const auto& p : _planes) {
    // The box corner furthest along the plane normal.
    const glm::vec3 v{p.x >= 0 ? box.Max.x : box.Min.x, p.y >= 0 ? box.Max.y : box.Min.y,
                      p.z >= 0 ? box.Max.z : box.Min.z};
    if (glm::dot(glm::vec3(p), v) + p.w < 0.0f) return false;
  }
  return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
  for (const auto& p : _planes) {
    if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
