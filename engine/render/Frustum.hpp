#pragma once
// View frustum as six inward-facing planes, for culling boxes against a camera
// or a shadow volume.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/Bounds.hpp"

namespace engine {

class Frustum {
 public:
  Frustum() = default;
  // Planes of a clip-space projection (OpenGL depth range -1..1).
  explicit Frustum(const glm::mat4& viewProjection);

  // Conservative: may keep a box that is just outside near a corner, never drops a visible one.
  bool Intersects(const Bounds& box) const;
  bool Contains(const glm::vec3& point) const;

 private:
  std::array<glm::vec4, 6> _planes{};  // xyz normal, w distance; inside when dot >= 0
};

}  // namespace engine
