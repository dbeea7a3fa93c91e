/*
 * Lays the ground of a finished city layout: junctions, the roads between them, sidewalk blocks,
 * flat patches and the open ground around the grid. Each part makes its colliders through the
 * build context and, if the context has tiles, the matching visible surfaces, so a city that is
 * not drawn can still be driven on. Junction sizes are worked out once, in the constructor; roads
 * are cut back to them so that the two meet edge to edge, and the open ground takes its inner
 * border from them.
 */
#include "game/city/CityGroundBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/foundation/Layers.hpp"

namespace game {
namespace {

using engine::Color;

constexpr Color kSidewalk{0.70f, 0.69f, 0.66f};
constexpr Color kKerb{0.84f, 0.83f, 0.80f};
constexpr Color kLot{0.60f, 0.60f, 0.58f};
constexpr Color kPark{0.34f, 0.56f, 0.23f};
constexpr Color kOpenGround{0.42f, 0.58f, 0.27f};
constexpr Color kPlaza{0.82f, 0.77f, 0.68f};
constexpr Color kDirt{0.56f, 0.42f, 0.28f};
constexpr Color kSand{0.88f, 0.80f, 0.58f};
constexpr Color kMarkingWhite{0.92f, 0.92f, 0.90f};
constexpr float kCrosswalkDepth = 3.0f;
constexpr float kStopLineGap = 0.6f, kStopLineDepth = 0.5f;
constexpr float kMarkingHeight = 0.012f;  // paint on the asphalt, clear of its depth
constexpr float kRoadPiece = 60.0f;   // longest single road quad, for culling per tile
constexpr float kGroundPiece = 150.0f;
constexpr float kMargin = 500.0f;     // open ground past the city edge, out into the fog

// Splits into equal pieces no longer than maxSize: a length of 400 with a limit of 150 gives 3
// pieces of about 133. Neighbours compute their common edge with the same expression, so no crack
// opens between them. A rectangle without area still gets one call.
void ForEachPiece(const Rect& r, float maxSize, const std::function<void(const Rect&)>& fn) {
  const int nx = std::max(1, int(std::ceil(r.Width() / maxSize))), nz = std::max(1, int(std::ceil(r.Depth() / maxSize)));
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i)
      fn({r.minX + r.Width() * float(i) / float(nx), r.minZ + r.Depth() * float(j) / float(nz),
           r.minX + r.Width() * float(i + 1) / float(nx), r.minZ + r.Depth() * float(j + 1) / float(nz)});
}

CitySurface RoadSurface(RoadKind kind) {
  switch (kind) {
    case RoadKind::Street: return CitySurface::RoadStreet;
    case RoadKind::Avenue: return CitySurface::RoadAvenue;
    case RoadKind::Highway: return CitySurface::RoadHighway;
  }
  return CitySurface::RoadStreet;
}

// Roads are expected to follow an axis; whatever does not keep its Z is treated as running along
// Z.
bool AlongX(const CityLayout& city, const RoadEdge& e) {
  return std::abs(city.nodes[std::size_t(e.from)].position.y - city.nodes[std::size_t(e.to)].position.y) < 1e-3f;
}

}  // namespace

// The sizes are taken from the layout here, so its nodes and edges must not change before Build.
CityGroundBuilder::CityGroundBuilder(CityBuildContext& context)
    : _c(context), _junctions(JunctionHalfSizes(context.city)) {}

void CityGroundBuilder::Build() {
  Junctions();
  Roads();
  Patches();
  BaseGround();
}

// The widest road in each direction decides: a 20 wide avenue along X crossing a 12 wide street
// along Z gives half sizes of 6 in x and 10 in z.
std::vector<glm::vec2> CityGroundBuilder::JunctionHalfSizes(const CityLayout& city) {
  std::vector<glm::vec2> half(city.nodes.size(), glm::vec2(0));
  for (const RoadEdge& e : city.edges) {
    // A road along X sets how deep (z) the junction is, one along Z how wide (x).
    const bool alongX = AlongX(city, e);
    for (int n : {e.from, e.to}) {
      float& h = alongX ? half[std::size_t(n)].y : half[std::size_t(n)].x;
      h = std::max(h, e.width * 0.5f);
    }
  }
  // A node met from one direction only has a zero on the other axis; copying the known half size
  // makes it a square. A node without roads stays empty.
  for (auto& h : half) {
    if (h.x == 0) h.x = h.y;
    if (h.y == 0) h.y = h.x;
  }
  return half;
}

Rect CityGroundBuilder::Carriageway(const CityLayout& city, const RoadEdge& e, const std::vector<glm::vec2>& junctions) {
  glm::vec2 a = city.nodes[std::size_t(e.from)].position, b = city.nodes[std::size_t(e.to)].position;
  glm::vec2 ha = junctions[std::size_t(e.from)], hb = junctions[std::size_t(e.to)];
  const float w = e.width * 0.5f;
  if (AlongX(city, e)) {
    // Edges may run either way, as the ring's north and west sides do towards lower coordinates.
    // The junction sizes are swapped with the ends so that each stays with its own node.
    if (a.x > b.x) std::swap(a, b), std::swap(ha, hb);
    return {a.x + ha.x, a.y - w, b.x - hb.x, a.y + w};
  }
  if (a.y > b.y) std::swap(a, b), std::swap(ha, hb);
  return {a.x - w, a.y + ha.y, a.x + w, b.y - hb.y};
}

void CityGroundBuilder::Junctions() {
  for (std::size_t n = 0; n < _c.city.nodes.size(); ++n) {
    const glm::vec2 p = _c.city.nodes[n].position, h = _junctions[n];
    const Rect r{p.x - h.x, p.y - h.y, p.x + h.x, p.y + h.y};
    if (_c.tiles) _c.tiles->At(CitySurface::Junction, p).Floor(r.minX, r.minZ, r.maxX, r.maxZ, 0, 8);
    _c.AddGround(r, 0, Layers::Asphalt);
  }
}

void CityGroundBuilder::Roads() {
  for (const RoadEdge& e : _c.city.edges) Road(e);
}

void CityGroundBuilder::Road(const RoadEdge& e) {
  const Rect r = Carriageway(_c.city, e, _junctions);
  // Where two junctions touch or overlap, no road is left between them.
  if (r.Width() <= 0 || r.Depth() <= 0) return;
  _c.AddGround(r, 0, Layers::Asphalt);
  // The collider is added before this return, so it exists whether or not the city is drawn.
  if (!_c.tiles) return;
  const bool alongX = AlongX(_c.city, e);
  const float from = alongX ? r.minX : r.minZ, to = alongX ? r.maxX : r.maxZ;
  // A strip between `a` and `b` along the road, its texture mapped u across and v along.
  auto strip = [&](CitySurface surface, float a, float b, float u0, float u1, float v0, float v1) {
    // On a road along X, u grows with Z and v with X; on one along Z, u grows with X and v with Z.
    // That is why the corners get their coordinates in a different order.
    const Rect piece = alongX ? Rect{a, r.minZ, b, r.maxZ} : Rect{r.minX, a, r.maxX, b};
    // Floor corners: (minX,maxZ) (maxX,maxZ) (maxX,minZ) (minX,minZ).
    const glm::vec2 uv0 = alongX ? glm::vec2(u1, v0) : glm::vec2(u0, v1);
    const glm::vec2 uv1 = alongX ? glm::vec2(u1, v1) : glm::vec2(u1, v1);
    const glm::vec2 uv2 = alongX ? glm::vec2(u0, v1) : glm::vec2(u1, v0);
    const glm::vec2 uv3 = alongX ? glm::vec2(u0, v0) : glm::vec2(u0, v0);
    _c.tiles->At(surface, piece.Center())
        .Quad({piece.minX, 0, piece.maxZ}, {piece.maxX, 0, piece.maxZ}, {piece.maxX, 0, piece.minZ},
              {piece.minX, 0, piece.minZ}, uv0, uv1, uv2, uv3);
  };
  // Repeats the stripes by road width, so they are equally wide on every road.
  const float across = e.width / CityMaterials::kStripePitch;
  // Two crossings take 6 metres, so the 12 metre limit leaves more than 6 between them for stop
  // lines and plain road.
  const bool crossings = e.kind != RoadKind::Highway && to - from > 4 * kCrosswalkDepth;
  float start = from, end = to;
  if (crossings) {
    strip(CitySurface::Crosswalk, from, from + kCrosswalkDepth, 0, across, 0, 1);
    strip(CitySurface::Crosswalk, to - kCrosswalkDepth, to, 0, across, 0, 1);
    start += kCrosswalkDepth;
    end -= kCrosswalkDepth;
    StopLines(r, alongX, start, end);
  }
  // 130 metres of road become 3 pieces of about 43.
  const int pieces = std::max(1, int(std::ceil((end - start) / kRoadPiece)));
  for (int k = 0; k < pieces; ++k) {
    const float a = start + (end - start) * float(k) / float(pieces);
    const float b = start + (end - start) * float(k + 1) / float(pieces);
    // v is measured from the start of the road, not of the piece, so the markings run on across
    // the joins.
    strip(RoadSurface(e.kind), a, b, 0, 1, (a - start) / CityMaterials::kRoadRepeat, (b - start) / CityMaterials::kRoadRepeat);
  }
}

// Draws without checking for tiles, so it may only be called after Road's own check. `start` and
// `end` are the inner edges of the crossings.
void CityGroundBuilder::StopLines(const Rect& r, bool alongX, float start, float end) {
  // Across the lanes that arrive at each junction (traffic keeps right), just short of the crossing.
  const float lo = alongX ? r.minZ : r.minX, hi = alongX ? r.maxZ : r.maxX, centre = (lo + hi) * 0.5f;
  // Driving towards +X, the right-hand side is the lower Z half; driving towards +Z, it is the
  // higher X half. So the half used at `end` depends on the axis, and `start` takes the opposite
  // one.
  const struct {
    float a, b;
    bool lowHalf;
  } lines[] = {{end - kStopLineGap - kStopLineDepth, end - kStopLineGap, alongX},
               {start + kStopLineGap, start + kStopLineGap + kStopLineDepth, !alongX}};
  for (const auto& line : lines) {
    // On a road along X from z -6 to 6 with `end` at 97, the first bar covers x 95.9 to 96.4 and z
    // -5.7 to -0.15, short of both the kerb and the centre line.
    const float c0 = line.lowHalf ? lo + 0.3f : centre + 0.15f, c1 = line.lowHalf ? centre - 0.15f : hi - 0.3f;
    const Rect bar = alongX ? Rect{line.a, c0, line.b, c1} : Rect{c0, line.a, c1, line.b};
    _c.tiles->At(CitySurface::Ground, bar.Center(), kMarkingWhite).Floor(bar.minX, bar.minZ, bar.maxX, bar.maxZ, kMarkingHeight);
  }
}

void CityGroundBuilder::Patches() {
  for (const GroundPatch& g : _c.city.ground) {
    if (g.surface == SurfaceKind::Sidewalk)
      Block(g);
    else
      Flat(g);
  }
}

void CityGroundBuilder::Block(const GroundPatch& block) {
  const Rect& r = block.rect;
  const float top = block.height;
  // One box spans the whole block, so an inner patch lies over it with a thin collider of its own
  // from Flat.
  _c.AddBox({r.minX, -0.4f, r.minZ}, {r.maxX, top, r.maxZ}, Layers::Sidewalk);
  if (!_c.tiles) return;
  // The inner part is a park or plaza patch of its own, else a paved lot.
  Rect inner = r.Inset(_c.city.sidewalkWidth);
  // The height test matches the generator, which lays parks and plazas slightly above the
  // sidewalk. If several patches qualify, the last one wins.
  bool innerPatch = false;
  for (const GroundPatch& g : _c.city.ground)
    if (&g != &block && g.surface != SurfaceKind::Sidewalk && r.Contains(g.rect.Center()) && g.height > top) {
      inner = g.rect;
      innerPatch = true;
    }
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Ground, r.Center(), kKerb);
  w.Walls({r.minX, CityBuildContext::kBaseGroundHeight, r.minZ}, {r.maxX, top, r.maxZ});
  // The writer keeps its colour until told otherwise, so the walls must come before this change.
  // The four floors then frame the inner part: two over the full width, two filling the sides
  // between them.
  w.SetColor(kSidewalk);
  w.Floor(r.minX, inner.maxZ, r.maxX, r.maxZ, top);
  w.Floor(r.minX, r.minZ, r.maxX, inner.minZ, top);
  w.Floor(r.minX, inner.minZ, inner.minX, inner.maxZ, top);
  w.Floor(inner.maxX, inner.minZ, r.maxX, inner.maxZ, top);
  // Flat draws a park or plaza itself, so paving is laid only where there is none.
  if (!innerPatch) {
    w.SetColor(kLot);
    w.Floor(inner.minX, inner.minZ, inner.maxX, inner.maxZ, top);
  }
}

void CityGroundBuilder::Flat(const GroundPatch& patch) {
  const int layer = CityBuildContext::LayerOf(patch.surface);
  // Grass has no case of its own and keeps this colour.
  Color color = kPark;
  switch (patch.surface) {
    case SurfaceKind::Dirt: color = kDirt; break;
    case SurfaceKind::Sand: color = kSand; break;
    case SurfaceKind::Plaza: color = kPlaza; break;
    default: break;
  }
  ForEachPiece(patch.rect, kGroundPiece, [&](const Rect& piece) {
    _c.AddGround(piece, patch.height, layer);
    if (_c.tiles) _c.tiles->At(CitySurface::Ground, piece.Center(), color).Floor(piece.minX, piece.minZ, piece.maxX, piece.maxZ, patch.height);
  });
}

void CityGroundBuilder::BaseGround() {
  // Everything inside the street grid is covered by roads and blocks; the open
  // ground fills the rest, out past the city edge.
  float grid = 0;
  for (const RoadEdge& e : _c.city.edges) {
    // The ring must not count, or the grid would seem to reach it and the ground between would
    // stay open. Avenues that run out to the ring are kept for their inner end, and the onRing
    // test drops the outer one.
    if (e.kind == RoadKind::Highway) continue;
    for (int n : {e.from, e.to}) {
      const glm::vec2 p = _c.city.nodes[std::size_t(n)].position, h = _junctions[std::size_t(n)];
      bool onRing = false;
      for (const RoadEdge& ring : _c.city.edges)
        if (ring.kind == RoadKind::Highway && (ring.from == n || ring.to == n)) onRing = true;
      // A single half size serves all four sides, so the grid has to be square and centred on the
      // origin. An outermost node at 900 with a half size of 6 gives 906.
      if (!onRing) grid = std::max({grid, std::abs(p.x) + h.x, std::abs(p.y) + h.y});
    }
  }
  const float e = _c.city.size * 0.5f + kMargin;
  // Two bands over the full width and two beside the grid, so the regions meet without
  // overlapping.
  const Rect regions[] = {{-e, grid, e, e}, {-e, -e, e, -grid}, {grid, -grid, e, grid}, {-e, -grid, -grid, grid}};
  const float y = CityBuildContext::kBaseGroundHeight;
  for (const Rect& region : regions)
    ForEachPiece(region, kGroundPiece, [&](const Rect& piece) {
      _c.AddGround(piece, y, Layers::Grass);
      if (_c.tiles) _c.tiles->At(CitySurface::Ground, piece.Center(), kOpenGround).Floor(piece.minX, piece.minZ, piece.maxX, piece.maxZ, y);
    });
}

}  // namespace game
