#pragma once
// A surface lofted through rows of points, one row per station along the
// car: shaded smooth across the whole grid, each quad written into the part
// mesh its chooser names and turned to face away from the body's inside.
#include <functional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/render/Mesh.hpp"

namespace game {

class LoftedSurface {
 public:
  // Every row has as many points; a quad joins rows i, i + 1 and columns j, j + 1.
  explicit LoftedSurface(std::vector<std::vector<glm::vec3>> rows) : _rows(std::move(rows)) {}

  // Faces turn away from (0, insideY, z) at their own z. `partOf(row, column)`
  // names the mesh of a quad (negative: left out); `colorOf(part)` its vertex colour.
  void Write(std::span<engine::Mesh> parts, float insideY, const std::function<int(std::size_t, std::size_t)>& partOf,
             const std::function<engine::Color(int)>& colorOf) const;

 private:
  std::vector<std::vector<glm::vec3>> _rows;
};

}  // namespace game
