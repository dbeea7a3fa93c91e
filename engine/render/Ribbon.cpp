/*
 * Rebuilds a mesh as a strip of quads through a list of points. Build stores each point twice at
 * the same place, with the tangent as normal and the signed half width in v, so the strip has no
 * width yet; BuildFlat runs Build first, then moves the pairs apart itself.
 */
#include "engine/render/Ribbon.hpp"

namespace engine::Ribbon {

void Build(Mesh& mesh, const std::vector<Point>& points) {
  mesh.SetDynamic(true);
  auto& v = mesh.EditVertices();
  auto& n = mesh.EditNormals();
  auto& c = mesh.EditColors();
  auto& uv = mesh.EditUvs();
  auto& idx = mesh.EditIndices();
  v.clear(), n.clear(), c.clear(), uv.clear(), idx.clear();
  if (points.size() < 2) return;
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i].Position - points[i - 1].Position);
  float along = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) along += glm::length(points[i].Position - points[i - 1].Position);
    const glm::vec3 prev = points[i == 0 ? 0 : i - 1].Position;
    const glm::vec3 next = points[i + 1 < points.size() ? i + 1 : i].Position;
    glm::vec3 tangent = next - prev;
    if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(0, 0, 1);
    // Gaps of 1 and 3 between three points give u 0, 0.25 and 1; if all points coincide, u stays 0
    // instead of dividing by zero.
    const float u = total > 0 ? along / total : 0.0f;
    const float half = points[i].Width * 0.5f;
    for (const float side : {-half, half}) {
      v.push_back(points[i].Position);
      n.push_back(tangent);
      c.push_back(points[i].Tint);
      uv.push_back({u, side});
    }
    if (i > 0) {
      // At the second point v holds 4 vertices, so b is 0: triangles 0,1,3 and 0,3,2 join the two
      // pairs.
      const auto b = static_cast<std::uint32_t>(v.size() - 4);
      idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
  }
}

void BuildFlat(Mesh& mesh, const std::vector<Point>& points, const glm::vec3& up) {
  Build(mesh, points);
  auto& v = mesh.EditVertices();
  auto& n = mesh.EditNormals();
  const auto& uv = mesh.Uvs();
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Build left the tangent in the normal and the signed half width in v.
    glm::vec3 side = glm::cross(up, n[i]);
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::vec3(1, 0, 0);
    v[i] += side * uv[i].y;
    n[i] = up;
  }
}

}  // namespace engine::Ribbon
