/*
 * Turns a list of points into a triangle mesh and draws it in one colour. New points or a changed
 * rectangle size only make the mesh outdated; it is rebuilt at the next GetMesh, which drawing
 * goes through. Vertices stay local to the pivot and are converted to world positions on each
 * draw, so moving the object needs no rebuild.
 */
#include "game/ui/UILine.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

STREETLINE_COMPONENT(UILine);

namespace {
glm::vec2 Rotate(glm::vec2 v, float degrees) {
  const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float AngleOf(glm::vec2 d) { return glm::degrees(std::atan2(d.y, d.x)); }
}  // namespace

void UILine::Visit(engine::Archive& a) {
  Graphic::Visit(a);
  a.Field("_points", _points);
  a.Field("_thickness", _thickness);
  a.Field("_scale", _scale);
  a.Field("_center", _center);
}

void UILine::UpdatePoints(std::vector<glm::vec2> points, float scale) {
  _points = std::move(points);
  // Scales the thickness only; the points are used as given.
  _scale = scale;
  _dirty = true;
}

const UILine::Mesh& UILine::GetMesh() {
  const glm::vec2 size = Rect() ? Rect()->Rect().Size() : glm::vec2(0);
  if (_dirty || size != _builtFor) Rebuild();
  return _mesh;
}

void UILine::Rebuild() {
  _dirty = false;
  _mesh = {};
  const engine::RectTransform* rect = Rect();
  _builtFor = rect ? rect->Rect().Size() : glm::vec2(0);
  // Points count from the rectangle's lower left; the mesh is local to the pivot.
  const glm::vec2 corner = rect ? rect->Rect().Min() : glm::vec2(0);
  // When centred, the middle of the rectangle maps to the pivot: in a 200 by 100 rectangle, point
  // (100, 50) becomes (0, 0). The corner offset is then left out below.
  const glm::vec2 o = _center ? _builtFor * 0.5f : glm::vec2(0);
  const float h = _thickness * _scale * 0.5f;
  // Written as i + 1 < size because size - 1 would wrap around for an empty list. Fewer than two
  // points give an empty mesh.
  for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
    const glm::vec2 p1 = _points[i], p2 = _points[i + 1];
    const float a1 = AngleOf(p2 - p1), a2 = AngleOf(p1 - p2);
    // Each segment adds five vertices: two edge points at p1, two at p2, and p2 itself as the
    // centre for the next joint.
    const auto b = static_cast<std::uint32_t>(5 * i);
    for (glm::vec2 v : {p1 - o + Rotate({-h, 0}, a1 + 90), p1 - o + Rotate({h, 0}, a1 + 90),
                        p2 - o + Rotate({-h, 0}, a2 - 90), p2 - o + Rotate({h, 0}, a2 - 90), p2 - o})
      _mesh.vertices.push_back(v + (_center ? glm::vec2(0) : corner));
    for (std::uint32_t index : {b, b + 1, b + 3, b + 3, b + 2, b}) _mesh.indices.push_back(index);
    // Two triangles around the shared point close the gap at a bend. For i = 1, b is 5: triangles
    // 5, 4, 2 and 6, 4, 3 join the new start edges to the previous end edges through centre 4.
    if (i > 0)
      for (std::uint32_t index : {b, b - 1, b - 3, b + 1, b - 1, b - 2}) _mesh.indices.push_back(index);
  }
}

void UILine::Populate(engine::UiDrawList& list, float alpha) {
  const Mesh& mesh = GetMesh();
  const engine::RectTransform* rect = Rect();
  if (!rect || mesh.indices.empty()) return;
  // All corners sample the same white spot of the atlas, so the colour comes from the tint alone.
  const glm::vec2 white = engine::UiSystem::Get().Sprites().White().uvMin;
  const glm::vec2 uvs[3] = {white, white, white};
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec2 points[3] = {rect->LocalToWorld(mesh.vertices[mesh.indices[i]]),
                                 rect->LocalToWorld(mesh.vertices[mesh.indices[i + 1]]),
                                 rect->LocalToWorld(mesh.vertices[mesh.indices[i + 2]])};
    list.AddTriangle(engine::UiTexture::Sprites, points, uvs, Tinted(alpha));
  }
}

}  // namespace game
