/*
 * Keeps a box as its lowest and highest corner and grows it point by point or box by box. A
 * default box is inverted, which stands for empty, so it can be the start of any accumulation.
 * Test IsEmpty before using Center, Size or Extents, as they mean nothing for an inverted box.
 */
#pragma once
// Axis-aligned box in world or local space.
#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 Min{std::numeric_limits<float>::max()};
  glm::vec3 Max{std::numeric_limits<float>::lowest()};

  static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }

  bool IsEmpty() const { return Min.x > Max.x || Min.y > Max.y || Min.z > Max.z; }
  glm::vec3 Center() const { return (Min + Max) * 0.5f; }
  glm::vec3 Size() const { return Max - Min; }
  glm::vec3 Extents() const { return (Max - Min) * 0.5f; }

  void Encapsulate(const glm::vec3& p) {
    Min = glm::min(Min, p);
    Max = glm::max(Max, p);
  }
  void Encapsulate(const Bounds& b) {
    // A box inverted on one axis only is empty too, yet merging it would still stretch this one
    // along the others.
    if (b.IsEmpty()) return;
    Min = glm::min(Min, b.Min);
    Max = glm::max(Max, b.Max);
  }
  bool Intersects(const Bounds& b) const {
    // Boxes that merely touch count as intersecting.
    return Min.x <= b.Max.x && Max.x >= b.Min.x && Min.y <= b.Max.y && Max.y >= b.Min.y &&
           Min.z <= b.Max.z && Max.z >= b.Min.z;
  }

  // The box that holds this one after an affine transform (centre/extents form).
  Bounds Transformed(const glm::mat4& m) const {
    if (IsEmpty()) return *this;
    const glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
    const glm::vec3 e = Extents();
    const glm::mat3 a = glm::mat3(m);
    // Absolute values add up each axis's largest reach. A quarter turn about z takes extents (2,
    // 1, 0) to (1, 2, 0).
    const glm::vec3 r{
        std::abs(a[0][0]) * e.x + std::abs(a[1][0]) * e.y + std::abs(a[2][0]) * e.z,
        std::abs(a[0][1]) * e.x + std::abs(a[1][1]) * e.y + std::abs(a[2][1]) * e.z,
        std::abs(a[0][2]) * e.x + std::abs(a[1][2]) * e.y + std::abs(a[2][2]) * e.z};
    return {c - r, c + r};
  }
};

}  // namespace engine
