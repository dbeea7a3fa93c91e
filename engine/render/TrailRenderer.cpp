/*
 * Keeps a queue of past positions, oldest at the front, and turns it into a ribbon mesh when
 * drawn. Simulate ages, drops and records samples; Submit rebuilds the strip from whatever the
 * queue holds; WorldBounds reads the same queue. Width and colour are not stored but derived from
 * a sample's age each time the strip is built.
 */
#include "engine/render/TrailRenderer.hpp"

#include <vector>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Ribbon.hpp"

namespace engine {

STREETLINE_COMPONENT(TrailRenderer);

TrailRenderer::TrailRenderer() : Surface(std::make_shared<Material>()) {
  Surface->Mode = Shading::Ribbon;
  Surface->Blend = BlendMode::Transparent;
}

void TrailRenderer::Visit(Archive& a) {
  a.Field("_time", Time);
  a.Field("_minVertexDistance", MinVertexDistance);
  a.Field("_startWidth", StartWidth);
  a.Field("_endWidth", EndWidth);
  a.Field("_startColor", StartColor);
  a.Field("_endColor", EndColor);
  a.Field("_emitting", Emitting);
  a.Field("_flatOnGround", FlatOnGround);
}

void TrailRenderer::OnEnable() {
  Renderable::OnEnable();
  Clear();  // no streak from wherever the object was when switched off
}

void TrailRenderer::Clear() { _points.clear(); }

// Ageing comes before the Emitting test, so a streak still fades out after emission stops.
void TrailRenderer::Simulate(float deltaTime) {
  for (auto& p : _points) p.Age += deltaTime;
  while (!_points.empty() && _points.front().Age > Time) _points.pop_front();
  if (!Emitting) return;
  const glm::vec3 here = GetTransform().Position();
  if (_points.empty() || glm::length(here - _points.back().Position) >= MinVertexDistance)
    _points.push_back({here, 0.0f});
  else
    _points.back().Position = here;  // the head follows the object between samples
}

void TrailRenderer::Submit(Renderer& renderer) {
  if (!Surface || _points.size() < 2) return;
  BuildStrip();
  // Runs once: afterwards Mode is no longer Ribbon. A material set to another mode is left as it
  // is.
  if (FlatOnGround && Surface->Mode == Shading::Ribbon) {
    Surface->Mode = Shading::Unlit;
    Surface->DoubleSided = true;
  }
  // The strip's points are already world positions, hence the identity matrix.
  renderer.Submit(_mesh, *Surface, glm::mat4(1.0f), 0, false);
}

void TrailRenderer::BuildStrip() {
  std::vector<Ribbon::Point> points;
  points.reserve(_points.size());
  // The floor keeps the division below finite when Time is 0.
  const float life = std::max(Time, 1e-3f);
  // Oldest first: the tail end.
  for (const auto& p : _points) {
    // With Time 2 and the default widths, a point aged 0.5 gets t = 0.25 and width 0.3 - 0.3 *
    // 0.25 = 0.225.
    const float t = std::clamp(p.Age / life, 0.0f, 1.0f);
    points.push_back({p.Position, StartWidth + (EndWidth - StartWidth) * t, Color::Lerp(StartColor, EndColor, t)});
  }
  if (FlatOnGround)
    Ribbon::BuildFlat(_mesh, points, glm::vec3(0, 1, 0));
  else
    Ribbon::Build(_mesh, points);
}

Bounds TrailRenderer::WorldBounds() const {
  Bounds b;
  for (const auto& p : _points) b.Encapsulate(p.Position);
  if (!b.IsEmpty()) b.Min -= glm::vec3(StartWidth), b.Max += glm::vec3(StartWidth);
  return b;
}

}  // namespace engine
