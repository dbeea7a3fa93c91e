/*
 * Appends flat-shaded shapes to a mesh owned elsewhere. Shapes reduce to Triangle, Quad or
 * Polygon, which work out one normal from the corner order and write their corners through Vertex,
 * sharing none between faces. Corner order therefore decides both the visible side and the
 * lighting. The current colour is stored with each vertex as it is written, so a colour change
 * affects later pieces only.
 */
#include "engine/render/MeshWriter.hpp"

#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// The cross product's length is twice the triangle's area. A triangle with almost none gets an up
// normal instead of a division by zero.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  return len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
}

// Angle 0 points along +X and a quarter turn along +Z; `y` is a height above `base`.
glm::vec3 Around(const glm::vec3& base, float radius, float angle, float y = 0) {
  return base + glm::vec3(std::cos(angle) * radius, y, std::sin(angle) * radius);
}

}  // namespace

// Returns the new vertex's index. The other arrays are first brought level with the positions, in
// case the mesh was partly filled by other code, so that all four pushes describe the same vertex.
std::uint32_t MeshWriter::Vertex(const glm::vec3& p, const glm::vec3& n, glm::vec2 uv) {
  auto& v = _mesh.EditVertices();
  auto& normals = _mesh.EditNormals();
  auto& colors = _mesh.EditColors();
  auto& uvs = _mesh.EditUvs();
  normals.resize(v.size(), glm::vec3(0, 1, 0));
  colors.resize(v.size(), engine::Color::White());
  uvs.resize(v.size(), glm::vec2(0));
  v.push_back(p);
  normals.push_back(n);
  colors.push_back(_color);
  uvs.push_back(uv);
  return static_cast<std::uint32_t>(v.size() - 1);
}

void MeshWriter::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 n = FaceNormal(a, b, c);
  const auto i = Vertex(a, n, {}), j = Vertex(b, n, {}), k = Vertex(c, n, {});
  _mesh.EditIndices().insert(_mesh.EditIndices().end(), {i, j, k});
}

void MeshWriter::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
  Quad(a, b, c, d, {}, {}, {}, {});
}

void MeshWriter::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                      glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC, glm::vec2 uvD) {
  // The normal comes from a, b and c alone, so d should lie in their plane. The quad is split
  // along the diagonal from a to c.
  const glm::vec3 n = FaceNormal(a, b, c);
  const auto i = Vertex(a, n, uvA), j = Vertex(b, n, uvB), k = Vertex(c, n, uvC), l = Vertex(d, n, uvD);
  _mesh.EditIndices().insert(_mesh.EditIndices().end(), {i, j, k, i, k, l});
}

void MeshWriter::FacingQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                            const glm::vec3& outward) {
  // A negative dot product means the given order faces away from `outward`; reversing the corners
  // flips both the winding and the computed normal. An exactly sideways `outward` keeps the given
  // order.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0)
    Quad(d, c, b, a);
  else
    Quad(a, b, c, d);
}

void MeshWriter::FacingTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward) {
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0)
    Triangle(c, b, a);
  else
    Triangle(a, b, c);
}

void MeshWriter::Polygon(std::span<const glm::vec3> points) {
  if (points.size() < 3) return;
  // One normal serves the whole polygon, so the first three points must not lie on a line.
  const glm::vec3 n = FaceNormal(points[0], points[1], points[2]);
  const auto first = Vertex(points[0], n, {});
  for (std::size_t i = 1; i < points.size(); ++i) Vertex(points[i], n, {});
  auto& idx = _mesh.EditIndices();
  // Vertices were appended one after another, so point i is at first + i. Five points give three
  // triangles: 0 1 2, 0 2 3 and 0 3 4.
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) idx.insert(idx.end(), {first, first + i, first + i + 1});
}

// UVs come from the coordinates themselves, not from the rectangle's corner, so adjoining floors
// with the same `uvTile` continue one pattern. With `uvTile` 4, x = 10 maps to U = 2.5.
void MeshWriter::Floor(float minX, float minZ, float maxX, float maxZ, float y, float uvTile) {
  const float s = uvTile > 0 ? 1.0f / uvTile : 0.0f;
  Quad({minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}, {minX, y, minZ}, glm::vec2(minX, maxZ) * s,
       glm::vec2(maxX, maxZ) * s, glm::vec2(maxX, minZ) * s, glm::vec2(minX, minZ) * s);
}

// `lo` must be below `hi` on each axis for the faces to point outward. Top and underside get zero
// UVs; `uvTile` acts on the walls alone.
void MeshWriter::Box(const glm::vec3& lo, const glm::vec3& hi, bool bottom, glm::vec2 uvTile) {
  Walls(lo, hi, uvTile);
  Quad({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z});
  if (bottom) Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});
}

void MeshWriter::Walls(const glm::vec3& lo, const glm::vec3& hi, glm::vec2 uvTile) {
  const glm::vec2 s{uvTile.x > 0 ? 1.0f / uvTile.x : 0.0f, uvTile.y > 0 ? 1.0f / uvTile.y : 0.0f};
  const float w = hi.x - lo.x, h = hi.y - lo.y, d = hi.z - lo.z;
  // a and b are the wall's base corners, ordered so that it faces outward. U restarts at 0 on each
  // wall: one 6 long with a tile of 3 runs from 0 to 2.
  auto wall = [&](glm::vec3 a, glm::vec3 b, float along) {
    const glm::vec3 up{0, h, 0};
    Quad(a, b, b + up, a + up, {0, 0}, {along * s.x, 0}, {along * s.x, h * s.y}, {0, h * s.y});
  };
  wall({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, w);
  wall({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, w);
  wall({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, d);
  wall({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, d);
}

void MeshWriter::TurnedBox(const glm::vec3& center, const glm::vec3& size, float yawRadians) {
  const glm::vec3 h = size * 0.5f;
  const float c = std::cos(yawRadians), s = std::sin(yawRadians);
  // Yaw about Y in our left-handed frame: forward (+Z) turns towards +X.
  auto at = [&](float x, float y, float z) { return center + glm::vec3(x * c + z * s, y, -x * s + z * c); };
  // Corners 0 to 3 go round the base and 4 to 7 repeat that order above, so p[i + 4] stands over
  // p[i]. No underside is written.
  const std::array<glm::vec3, 8> p{at(-h.x, -h.y, -h.z), at(h.x, -h.y, -h.z), at(h.x, -h.y, h.z), at(-h.x, -h.y, h.z),
                                   at(-h.x, h.y, -h.z),  at(h.x, h.y, -h.z),  at(h.x, h.y, h.z),  at(-h.x, h.y, h.z)};
  Quad(p[3], p[2], p[6], p[7]);  // front
  Quad(p[1], p[0], p[4], p[5]);  // back
  Quad(p[2], p[1], p[5], p[6]);  // right
  Quad(p[0], p[3], p[7], p[4]);  // left
  Quad(p[7], p[6], p[5], p[4]);  // top
}

void MeshWriter::Prism(const glm::vec3& base, float radius, float height, int sides, float topRadius) {
  // A negative top radius stands for straight sides. Zero brings the sides to a point, and the cap
  // is then left out.
  if (topRadius < 0) topRadius = radius;
  const float step = glm::two_pi<float>() / float(sides);
  std::vector<glm::vec3> top;
  for (int i = 0; i < sides; ++i) {
    const float a0 = step * float(i), a1 = step * float(i + 1);
    Quad(Around(base, radius, a1), Around(base, radius, a0), Around(base, topRadius, a0, height),
         Around(base, topRadius, a1, height));
    // The negated angle visits the same corners in the opposite direction, which makes the cap
    // face up. With 6 sides, -60 degrees is the corner at 300.
    top.push_back(Around(base, topRadius, -a0, height));
  }
  if (topRadius > 0) Polygon(top);
}

// The base is left open. The apex is written again for each side, so every side keeps its own flat
// normal.
void MeshWriter::Cone(const glm::vec3& base, float radius, float height, int sides) {
  const float step = glm::two_pi<float>() / float(sides);
  const glm::vec3 apex = base + glm::vec3(0, height, 0);
  for (int i = 0; i < sides; ++i)
    Triangle(Around(base, radius, step * float(i + 1)), Around(base, radius, step * float(i)), apex);
}

void MeshWriter::Blob(const glm::vec3& center, const glm::vec3& radii) {
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  const std::array<glm::vec3, 12> v{glm::vec3(-1, t, 0), {1, t, 0},   {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                    {0, -1, -t},         {0, 1, -t},  {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  static constexpr int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                        {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                        {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                        {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // All twelve corners are sqrt(1 + t * t) from the origin, so this puts them on a unit sphere
  // before `radii` stretches it.
  const float norm = 1.0f / std::sqrt(1.0f + t * t);
  auto p = [&](int i) { return center + v[std::size_t(i)] * norm * radii; };
  for (const auto& f : kFaces) {
    glm::vec3 a = p(f[0]), b = p(f[1]), c = p(f[2]);
    // a + b + c - 3 * center is three times the offset from the centre to the face's middle. A
    // normal pointing against it faces inward, and swapping two corners turns it round, so the
    // table's corner order does not matter.
    if (glm::dot(glm::cross(b - a, c - a), a + b + c - 3.0f * center) < 0) std::swap(b, c);
    Triangle(a, b, c);
  }
}

// Normals are computed from the corners after `m` is applied, so they follow its rotation and
// scale. A mirroring `m` would turn the faces inward. No underside is written.
void MeshWriter::Wedge(const glm::mat4& m, float width, float length, float height) {
  const float w = width * 0.5f, l = length * 0.5f;
  auto at = [&](float x, float y, float z) { return glm::vec3(m * glm::vec4(x, y, z, 1)); };
  const glm::vec3 lowL = at(-w, 0, -l), lowR = at(w, 0, -l), topL = at(-w, height, l), topR = at(w, height, l),
                  footL = at(-w, 0, l), footR = at(w, 0, l);
  Quad(lowL, topL, topR, lowR);       // the slope
  Quad(footR, topR, topL, footL);     // the drop at the far end
  Triangle(lowR, topR, footR);        // right side
  Triangle(lowL, footL, topL);        // left side
}

// Both heights are measured from `center`. Each side gets a sloping top face and an outer wall;
// the inner edge gets no wall.
void MeshWriter::Ring(const glm::vec3& center, float innerRadius, float outerRadius, float innerHeight,
                      float outerHeight, int sides) {
  const float step = glm::two_pi<float>() / float(sides);
  for (int i = 0; i < sides; ++i) {
    const float a0 = step * float(i), a1 = step * float(i + 1);
    glm::vec3 a = Around(center, innerRadius, a0, innerHeight), b = Around(center, innerRadius, a1, innerHeight),
              c = Around(center, outerRadius, a1, outerHeight), d = Around(center, outerRadius, a0, outerHeight);
    // The order a, b, c, d faces up while the outer radius is the larger. If the inner one is
    // larger the normal points down, and swapping b and d reverses the winding.
    if (FaceNormal(a, b, c).y < 0) std::swap(b, d);
    Quad(a, b, c, d);
    // The outer wall down to the base.
    Quad(Around(center, outerRadius, a1), Around(center, outerRadius, a0), Around(center, outerRadius, a0, outerHeight),
         Around(center, outerRadius, a1, outerHeight));
  }
}

}  // namespace engine
