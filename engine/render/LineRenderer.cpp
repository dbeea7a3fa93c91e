/*
 * Turns a list of points into a ribbon mesh whose width and colour run evenly from start to end.
 * Visit and SetPositions only mark the mesh dirty; the next Submit rebuilds it once and draws it.
 * Without a Surface nothing is built or drawn.
 */
#include "engine/render/LineRenderer.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Ribbon.hpp"

namespace engine {

STREETLINE_COMPONENT(LineRenderer);

LineRenderer::LineRenderer() : Surface(std::make_shared<Material>()) {
  Surface->Mode = Shading::Ribbon;
}

void LineRenderer::Visit(Archive& a) {
  a.Field("_positions", _positions);
  a.Field("_useWorldSpace", UseWorldSpace);
  a.Field("_startWidth", StartWidth);
  a.Field("_endWidth", EndWidth);
  a.Field("_startColor", StartColor);
  a.Field("_endColor", EndColor);
  _dirty = true;
}

void LineRenderer::SetPositions(std::vector<glm::vec3> positions) {
  _positions = std::move(positions);
  _dirty = true;
}

void LineRenderer::Rebuild() {
  std::vector<Ribbon::Point> points;
  const std::size_t n = _positions.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The share goes by index, not by distance. With five points and widths 0.2 to 0.6, the second
    // has t = 0.25 and width 0.3. A single point takes t = 0, which avoids dividing by zero.
    const float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
    points.push_back({_positions[i], StartWidth + (EndWidth - StartWidth) * t, Color::Lerp(StartColor, EndColor, t)});
  }
  Ribbon::Build(_mesh, points);
  _dirty = false;
}

void LineRenderer::Submit(Renderer& renderer) {
  if (!Surface) return;
  if (_dirty) Rebuild();
  renderer.Submit(_mesh, *Surface, UseWorldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorldMatrix(), 0, false);
}

Bounds LineRenderer::WorldBounds() const {
  Bounds b;
  for (const auto& p : _positions) b.Encapsulate(UseWorldSpace ? p : GetTransform().TransformPoint(p));
  const float grow = std::max(StartWidth, EndWidth) * 0.5f;
  // The ribbon reaches half its width to either side of the points. An empty box is left alone so
  // that it stays empty.
  if (!b.IsEmpty()) b.Min -= glm::vec3(grow), b.Max += glm::vec3(grow);
  return b;
}

}  // namespace engine
