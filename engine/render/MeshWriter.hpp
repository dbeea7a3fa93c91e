#pragma once
// Appends flat-shaded low-poly pieces to a mesh: the city and the car bodies
// are built from these. Faces are given clockwise as seen from their front
// (outward normal = cross(b - a, c - a)), the renderer's front-face rule.
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Color.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class MeshWriter {
 public:
  explicit MeshWriter(engine::Mesh& mesh) : _mesh(mesh) {}

  void SetColor(engine::Color color) { _color = color; }
  engine::Color Color() const { return _color; }
  engine::Mesh& Target() { return _mesh; }

  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, glm::vec2 uvA,
            glm::vec2 uvB, glm::vec2 uvC, glm::vec2 uvD);
  // A quad or triangle turned so that its front faces `outward`, whatever the corner order.
  void FacingQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& outward);
  void FacingTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward);
  // A convex polygon, clockwise from its front, as a fan.
  void Polygon(std::span<const glm::vec3> points);

  // An upward-facing rectangle at height y; UVs in metres divided by `uvTile` (0: none).
  void Floor(float minX, float minZ, float maxX, float maxZ, float y, float uvTile = 0);
  // An axis-aligned box; `bottom` adds the underside. Side UVs run in metres
  // divided by `uvTile` along the wall and up from the box's base.
  void Box(const glm::vec3& min, const glm::vec3& max, bool bottom = false, glm::vec2 uvTile = {0, 0});
  // The four side walls of that box only.
  void Walls(const glm::vec3& min, const glm::vec3& max, glm::vec2 uvTile = {0, 0});
  // A box turned about Y by `yawRadians` around its centre.
  void TurnedBox(const glm::vec3& center, const glm::vec3& size, float yawRadians);
  // A vertical prism of `sides` faces (a pole, a trunk, a column), no bottom.
  void Prism(const glm::vec3& base, float radius, float height, int sides, float topRadius = -1);
  // A cone or a low-poly dome of `sides` faces.
  void Cone(const glm::vec3& base, float radius, float height, int sides);
  // A faceted blob (tree crowns): an icosahedron scaled to `radii`.
  void Blob(const glm::vec3& center, const glm::vec3& radii);
  // A wedge rising along +Z from `length` * -0.5 to +0.5, posed by `m` (ramps, spoilers).
  void Wedge(const glm::mat4& m, float width, float length, float height);
  // A ring of quads between two circles around Y (stadium stands, fountain basins).
  void Ring(const glm::vec3& center, float innerRadius, float outerRadius, float innerHeight, float outerHeight,
            int sides);

 private:
  std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, glm::vec2 uv);

  engine::Mesh& _mesh;
  engine::Color _color = engine::Color::White();
};

}  // namespace engine
