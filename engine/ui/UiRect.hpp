/*
 * Provides the rectangle value that layout and hit tests can share, stored as a lower left corner
 * and a size.
 */
#pragma once
// Axis-aligned rectangles in canvas units: x right, y up, origin at the canvas's
// lower left corner.
#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so neighbours share the points of their common edge.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
  bool Empty() const { return width <= 0 || height <= 0; }

  static UiRect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  UiRect Intersect(const UiRect& o) const {
    const glm::vec2 lo{std::max(x, o.x), std::max(y, o.y)};
    const glm::vec2 hi{std::min(XMax(), o.XMax()), std::min(YMax(), o.YMax())};
    // Rectangles that do not meet give size zero instead of a negative one: spans 0..10 and 20..30
    // yield lo 20 and hi raised from 10 to 20.
    return FromMinMax(lo, glm::max(lo, hi));
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
