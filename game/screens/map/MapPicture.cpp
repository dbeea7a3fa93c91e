/*
 * Draws the city as flat coloured quads and triangles, back to front, from a borrowed layout plus
 * a route and markers replaced by the callers. LookAt stores the view, and ToCanvas and ToWorld
 * convert through it at once, without waiting for a draw. Populate records the rectangle and the
 * texture point first, because the drawing helpers and the visibility test read them. World x and
 * z become the two map axes; height is ignored.
 */
#include "game/screens/map/MapPicture.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

STREETLINE_COMPONENT(MapPicture);

namespace {

engine::Color SurfaceColor(SurfaceKind kind) {
  switch (kind) {
    case SurfaceKind::Asphalt: return {0.30f, 0.31f, 0.34f, 1};
    case SurfaceKind::Grass: return {0.42f, 0.66f, 0.36f, 1};
    case SurfaceKind::Dirt: return {0.58f, 0.46f, 0.31f, 1};
    case SurfaceKind::Sand: return {0.90f, 0.83f, 0.60f, 1};
    case SurfaceKind::Sidewalk: return {0.72f, 0.72f, 0.70f, 1};
    case SurfaceKind::Plaza: return {0.86f, 0.82f, 0.74f, 1};
  }
  // Reached just for a value outside the enumerators, which then shows up white.
  return engine::Color::White();
}

const engine::Color kOutside{0.33f, 0.55f, 0.72f, 1};  // the sea round the city
const engine::Color kRoad{0.30f, 0.31f, 0.34f, 1};
const engine::Color kBuilding{0.52f, 0.55f, 0.62f, 1};
const engine::Color kLandmark{0.93f, 0.55f, 0.25f, 1};
const engine::Color kRoute{0.20f, 0.62f, 1.0f, 1};

// Scales the colour's own alpha, so a fading window fades the map's layers with it.
engine::Color Faded(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

void MapPicture::LookAt(glm::vec2 worldCentre, float unitsPerMetre, float rotationDegrees) {
  _centre = worldCentre;
  _unitsPerMetre = unitsPerMetre;
  _rotation = rotationDegrees;
}

// Offset from the view's centre, scaled, then turned counter-clockwise round the rectangle's
// centre. With a scale of 0.5 and a rotation of 90, a point 20 m east gives (10, 0), which turns
// into (0, 10): east points up.
glm::vec2 MapPicture::ToCanvas(glm::vec2 world) const {
  const glm::vec2 d = (world - _centre) * _unitsPerMetre;  // x east, y north: the canvas' y is up
  const float r = glm::radians(_rotation), c = std::cos(r), s = std::sin(r);
  const engine::UiRect rect = Rect() ? Rect()->WorldRect() : engine::UiRect{};
  return rect.Center() + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

// The steps of ToCanvas undone in reverse: turn back by the negative angle, divide by the scale,
// add the centre. The two must change together, or taps and zooming miss the point under the
// pointer. The lower bound on the scale avoids a division by zero.
glm::vec2 MapPicture::ToWorld(glm::vec2 canvas) const {
  const engine::UiRect rect = Rect() ? Rect()->WorldRect() : engine::UiRect{};
  const glm::vec2 d = canvas - rect.Center();
  const float r = glm::radians(-_rotation), c = std::cos(r), s = std::sin(r);
  return _centre + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c) / std::max(_unitsPerMetre, 1e-6f);
}

// Needs _rect from the current Populate. A 300 by 400 rectangle at 0.5 units per metre has a
// half-diagonal of 250 units, so a reach of 500 m. The test may keep something just outside the
// view, but does not drop what is inside it.
bool MapPicture::Visible(glm::vec2 worldMin, glm::vec2 worldMax) const {
  // The view's half-diagonal in metres, round the centre: cheap and safe at any rotation.
  const float reach = glm::length(glm::vec2(_rect.width, _rect.height)) * 0.5f / std::max(_unitsPerMetre, 1e-6f);
  return worldMax.x >= _centre.x - reach && worldMin.x <= _centre.x + reach && worldMax.y >= _centre.y - reach &&
         worldMin.y <= _centre.y + reach;
}

void MapPicture::AddRect(engine::UiDrawList& list, const game::Rect& r, const engine::Color& color) const {
  if (!Visible({r.minX, r.minZ}, {r.maxX, r.maxZ})) return;
  // Each corner is converted by itself, because on a turned map the rectangle is no longer aligned
  // with the canvas.
  const glm::vec2 corners[4] = {ToCanvas({r.minX, r.minZ}), ToCanvas({r.maxX, r.minZ}), ToCanvas({r.maxX, r.maxZ}),
                                ToCanvas({r.minX, r.maxZ})};
  const glm::vec2 uvs[4] = {_uv, _uv, _uv, _uv};
  const engine::Color colors[4] = {color, color, color, color};
  list.AddQuad(engine::UiTexture::Sprites, corners, uvs, colors);
}

// Ends and width are in canvas units, already converted by the caller. From (0, 0) to (10, 0) with
// width 4, side is (0, 2) and the quad spans y from -2 to 2.
void MapPicture::AddSegment(engine::UiDrawList& list, glm::vec2 a, glm::vec2 b, float width,
                            const engine::Color& color) const {
  const glm::vec2 d = b - a;
  const float len = glm::length(d);
  // Too short to have a direction; dividing by its length would give useless corners.
  if (len < 1e-3f) return;
  const glm::vec2 side = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
  const glm::vec2 corners[4] = {a - side, b - side, b + side, a + side};
  const glm::vec2 uvs[4] = {_uv, _uv, _uv, _uv};
  const engine::Color colors[4] = {color, color, color, color};
  list.AddQuad(engine::UiTexture::Sprites, corners, uvs, colors);
}

void MapPicture::AddMarker(engine::UiDrawList& list, const MapMarker& m, float alpha) const {
  const glm::vec2 at = ToCanvas({m.position.x, m.position.z});
  const glm::vec2 uvs[3] = {_uv, _uv, _uv};
  const engine::Color color = Faded(m.color, alpha);
  const engine::Color rim = Faded({0.05f, 0.05f, 0.08f, 1}, alpha);
  // Markers keep their size on screen whatever the zoom.
  const float size = (m.shape == MapMarker::Shape::Car ? 9.0f : 11.0f) * m.scale;
  if (m.shape == MapMarker::Shape::Car) {
    // An arrow along the car's heading (yaw 0 faces north, clockwise seen from above).
    const float r = glm::radians(_rotation - m.yawDegrees), c = std::cos(r), s = std::sin(r);
    auto p = [&](float x, float y) { return at + glm::vec2(x * c - y * s, x * s + y * c); };
    // The larger dark triangle goes first, so its edge stays visible round the fill.
    list.AddTriangle(engine::UiTexture::Sprites, {p(0, size * 1.35f), p(-size * 1.05f, -size * 1.05f), p(size * 1.05f, -size * 1.05f)}, uvs, rim);
    // The fill has a notch at the back, which a single triangle cannot form, so it is split along
    // the heading into a left and a right half.
    list.AddTriangle(engine::UiTexture::Sprites, {p(0, size), p(-size * 0.75f, -size * 0.8f), p(0, -size * 0.35f)}, uvs, color);
    list.AddTriangle(engine::UiTexture::Sprites, {p(0, size), p(0, -size * 0.35f), p(size * 0.75f, -size * 0.8f)}, uvs, color);
    return;
  }
  // A diamond on a dark rim; the free marker is a pin: a diamond over a short stem.
  auto diamond = [&](float half, const engine::Color& fill, glm::vec2 centre) {
    const glm::vec2 corners[4] = {centre + glm::vec2(0, -half), centre + glm::vec2(half, 0), centre + glm::vec2(0, half),
                                  centre + glm::vec2(-half, 0)};
    const glm::vec2 quadUvs[4] = {_uv, _uv, _uv, _uv};
    const engine::Color colors[4] = {fill, fill, fill, fill};
    list.AddQuad(engine::UiTexture::Sprites, corners, quadUvs, colors);
  };
  // Raising the head by its own half-height puts its lower tip on the world point, so the pin
  // points at the place instead of covering it.
  const glm::vec2 head = m.shape == MapMarker::Shape::Marker ? at + glm::vec2(0, size) : at;
  if (m.shape == MapMarker::Shape::Marker) AddSegment(list, at, head, 3.0f, rim);
  diamond(size + 2.5f, rim, head);
  diamond(size, color, head);
}

void MapPicture::Populate(engine::UiDrawList& list, float alpha) {
  if (!Rect()) return;
  _rect = Rect()->WorldRect();
  const auto& white = engine::UiSystem::Get().Sprites().White();
  // One point in the middle of the white sprite serves all vertices: the shapes come out in plain
  // vertex colour, and filtering at the sprite's edge cannot bleed in neighbours from the atlas.
  _uv = (white.uvMin + white.uvMax) * 0.5f;
  // The sea fills the view; the city sits on it.
  list.AddRect(engine::UiTexture::Sprites, _rect, _uv, _uv, Faded(kOutside, alpha));
  if (_layout) {
    // The city is a square round the world origin: a size of 1000 covers -500 to 500 on both axes.
    // The asphalt base shows wherever no ground patch lies on it.
    const float half = _layout->size * 0.5f;
    AddRect(list, game::Rect{-half, -half, half, half}, Faded(SurfaceColor(SurfaceKind::Asphalt), alpha));
    for (const GroundPatch& g : _layout->ground) AddRect(list, g.rect, Faded(SurfaceColor(g.surface), alpha));
    // Roads over the ground, so the ring and the avenues read as roads across sand and grass.
    for (const RoadEdge& e : _layout->edges) {
      // Edges that name a missing node are skipped. The negative test has to come before the cast,
      // which would turn -1 into a huge index.
      if (e.from < 0 || e.to < 0 || static_cast<std::size_t>(std::max(e.from, e.to)) >= _layout->nodes.size()) continue;
      const glm::vec2 a = _layout->nodes[static_cast<std::size_t>(e.from)].position;
      const glm::vec2 b = _layout->nodes[static_cast<std::size_t>(e.to)].position;
      // The box is grown by the road's width, since a road running straight along an axis would
      // otherwise have a box with no thickness and vanish at the view's border.
      if (!Visible(glm::min(a, b) - e.width, glm::max(a, b) + e.width)) continue;
      // Each end runs half a width past its node, so roads meeting at an angle overlap instead of
      // leaving a notch; an 8 m road gains 4 m at both ends.
      const glm::vec2 along = glm::normalize(b - a) * (e.width * 0.5f);
      // Far out a road would become too thin to see: 8 m at 0.12 units per metre is 0.96, raised
      // to 1.5.
      AddSegment(list, ToCanvas(a - along), ToCanvas(b + along), std::max(e.width * _unitsPerMetre, 1.5f),
                 Faded(kRoad, alpha));
    }
    for (const Building& b : _layout->buildings) AddRect(list, b.footprint, Faded(kBuilding, alpha));
    for (const Landmark& l : _layout->landmarks)
      AddRect(list, game::Rect{l.position.x - l.size.x * 0.5f, l.position.z - l.size.z * 0.5f, l.position.x + l.size.x * 0.5f,
                     l.position.z + l.size.z * 0.5f},
              Faded(kLandmark, alpha));
  }
  // Starting at the second point makes an empty or one-point route draw nothing. The width is in
  // canvas units, so the line stays equally thick at any zoom.
  for (std::size_t i = 1; i < _route.size(); ++i)
    AddSegment(list, ToCanvas({_route[i - 1].x, _route[i - 1].z}), ToCanvas({_route[i].x, _route[i].z}), 5.0f,
               Faded(kRoute, alpha));
  for (const MapMarker& m : _markers) AddMarker(list, m, alpha);
}

}  // namespace game
