/*
 * Turns the grid of points into quads spread over several meshes. A first pass finds an outward
 * normal for each quad and sums it into its four corners; after those sums are normalised, a
 * second pass writes the quads out. The passes cannot be merged, since a corner's normal is
 * complete only when all quads around it have been added.
 */
#include "game/presentation/LoftedSurface.hpp"

#include <glm/geometric.hpp>

namespace game {

void LoftedSurface::Write(std::span<engine::Mesh> parts, float insideY,
                          const std::function<int(std::size_t, std::size_t)>& partOf,
                          const std::function<engine::Color(int)>& colorOf) const {
  if (_rows.size() < 2 || _rows[0].size() < 2) return;
  const std::size_t rows = _rows.size(), cols = _rows[0].size();
  struct Face {
    glm::vec3 normal;  // area-weighted, turned outward
    bool flipped;
  };
  std::vector<Face> faces((rows - 1) * (cols - 1));
  std::vector<glm::vec3> normals(rows * cols, glm::vec3(0.0f));
  for (std::size_t i = 0; i + 1 < rows; ++i)
    for (std::size_t j = 0; j + 1 < cols; ++j) {
      const glm::vec3 &a = _rows[i][j], &b = _rows[i + 1][j], &c = _rows[i + 1][j + 1], &d = _rows[i][j + 1];
      // The two triangles' cross products add up to a vector whose length grows with the quad's
      // area, so large quads weigh more in the corner normals.
      glm::vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
      const glm::vec3 centre = (a + b + c + d) * 0.25f;
      // The inside point shares the quad's z, so only x and y decide which way is outward.
      const bool flipped = glm::dot(n, centre - glm::vec3(0, insideY, centre.z)) < 0;
      if (flipped) n = -n;
      faces[i * (cols - 1) + j] = {n, flipped};
      for (const std::size_t k : {i * cols + j, (i + 1) * cols + j, (i + 1) * cols + j + 1, i * cols + j + 1})
        normals[k] += n;
    }
  for (auto& n : normals) {
    const float len = glm::length(n);
    // A corner touched only by collapsed quads has no direction to normalise, so it points up
    // instead of dividing by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  for (std::size_t i = 0; i + 1 < rows; ++i)
    for (std::size_t j = 0; j + 1 < cols; ++j) {
      const Face& face = faces[i * (cols - 1) + j];
      const int part = partOf(i, j);
      // Quads left out here have already shaped the normals, which keeps shading continuous up to
      // the edge of a gap or a neighbouring part.
      if (part < 0 || std::size_t(part) >= parts.size() || glm::dot(face.normal, face.normal) < 1e-14f) continue;
      engine::Mesh& mesh = parts[std::size_t(part)];
      const engine::Color color = colorOf(part);
      auto& v = mesh.EditVertices();
      auto& nv = mesh.EditNormals();
      auto& cv = mesh.EditColors();
      auto& uv = mesh.EditUvs();
      // Earlier geometry may lack these attributes; padding them to the vertex count keeps the new
      // entries aligned with their vertices.
      nv.resize(v.size(), glm::vec3(0, 1, 0));
      cv.resize(v.size(), engine::Color::White());
      uv.resize(v.size(), glm::vec2(0.0f));
      const auto first = static_cast<std::uint32_t>(v.size());
      for (const auto& [r, c] : {std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}) {
        v.push_back(_rows[r][c]);
        nv.push_back(normals[r * cols + c]);
        cv.push_back(color);
        uv.push_back(glm::vec2(0.0f));
      }
      auto& idx = mesh.EditIndices();
      // Swapping the last two corners of each triangle reverses the winding to match the negated
      // normal.
      if (face.flipped)
        idx.insert(idx.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
      else
        idx.insert(idx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

}  // namespace game
