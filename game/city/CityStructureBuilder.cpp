/*
 * Turns the city's buildings, trees, ramps, highway edges and landmarks into box colliders and,
 * when the context has tiles, into drawn geometry. Build() handles one kind after another; each
 * step reads the layout from the shared context, adds its boxes through AddBox, then writes shapes
 * to the tile around the object. With null tiles only the colliders are made, so a new collider
 * belongs before the tiles check. At() hands back one shared writer per tile and surface and sets
 * its colour, so the order of At and SetColor calls decides what colour a shape gets.
 */
#include "game/city/CityStructureBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "game/city/CityGroundBuilder.hpp"
#include "game/foundation/Layers.hpp"

namespace game {
namespace {

using engine::Color;

constexpr Color kConcrete{0.78f, 0.77f, 0.74f};
constexpr Color kPoleGrey{0.28f, 0.30f, 0.33f};
constexpr Color kRoofTile{0.62f, 0.30f, 0.22f};
constexpr Color kRoofSlate{0.36f, 0.38f, 0.43f};
constexpr Color kTankWood{0.45f, 0.33f, 0.24f};
constexpr Color kAwnings[5] = {{0.72f, 0.16f, 0.14f}, {0.14f, 0.45f, 0.28f}, {0.16f, 0.30f, 0.62f},
                               {0.88f, 0.55f, 0.16f}, {0.86f, 0.82f, 0.70f}};
constexpr Color kTrunk{0.40f, 0.29f, 0.19f};
constexpr Color kRampYellow{0.95f, 0.72f, 0.20f};
// The longest barrier piece in metres. Runs are cut into equal parts no longer than this, so a 130
// m run becomes three pieces of 43.3 m.
constexpr float kBarrierPiece = 60.0f;

// Alpha is kept and nothing is clamped, so a factor above 1, such as the cornice's 1.12, can push
// a bright channel past 1.
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// glm multiplies on the right, so a vertex is first turned about its own Y axis and then moved to
// the position.
glm::mat4 Pose(const glm::vec3& position, float yawDegrees) {
  return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
}

}  // namespace

// The context is kept by reference and must outlive the builder. The junction sizes are worked out
// once here, for Barriers().
CityStructureBuilder::CityStructureBuilder(CityBuildContext& context)
    : _c(context), _junctions(CityGroundBuilder::JunctionHalfSizes(context.city)) {}

void CityStructureBuilder::Build() {
  Buildings();
  Trees();
  Ramps();
  Barriers();
  Landmarks();
}

void CityStructureBuilder::Buildings() {
  for (const auto& b : _c.city.buildings) Building(b);
}

// The ground is sampled at the footprint's centre only, and that one height carries the walls, the
// shop fronts and the roof.
void CityStructureBuilder::Building(const game::Building& b) {
  const Rect& f = b.footprint;
  const glm::vec2 centre = f.Center();
  const float base = _c.GroundHeightAt(centre);
  const float top = base + b.height;
  // The collider starts 0.2 m under the sampled ground and ends at the wall tops. Pitched roofs,
  // crowns, tanks and awnings add no collision.
  _c.AddBox({f.minX, base - 0.2f, f.minZ}, {f.maxX, top, f.maxZ}, Layers::Buildings);
  if (!_c.tiles) return;
  // GroundFloor() tests the same 45 m limit to choose between lobby and shop, so the two must
  // change together.
  const bool tower = b.height > 45;
  const CitySurface facade = tower ? (b.style % 2 == 0 ? CitySurface::FacadeGlass : CitySurface::FacadeOffice)
                                   : (b.style % 2 == 0 ? CitySurface::FacadeOffice : CitySurface::FacadeHomes);
  const glm::vec2 windows{CityMaterials::kWindowPitch, CityMaterials::kFloorHeight};
  _c.tiles->At(facade, centre, b.color).Walls({f.minX, base, f.minZ}, {f.maxX, top, f.maxZ}, windows);

  // The id is the building's index, found by pointer subtraction, so `b` must refer to an element
  // of the city's own vector and not to a copy. The different second arguments to Hash keep one
  // building's choices apart.
  const auto id = static_cast<std::uint32_t>(&b - _c.city.buildings.data());
  GroundFloor(b, base, id);

  // Fetched after GroundFloor(), which uses this same writer and leaves it in an awning's colour;
  // At() sets the roof shade again.
  engine::MeshWriter& roof = _c.tiles->At(CitySurface::Structure, centre, Scale(b.color, 0.72f));
  if (!tower && b.height < 18 && (b.style == 3 || b.style == 1)) {
    // Pitched (gabled) or hipped: the ridge along the longer side.
    const bool hipped = b.style == 1;
    const bool wide = f.Width() >= f.Depth();
    // A house of 14 by 10 m gets a gable 3 m high, or a hipped roof 2.6 m high whose ridge is
    // pulled in 5 m at each end and so is 4 m long. On a square footprint the hipped ridge shrinks
    // to a point.
    const float shorter = std::min(f.Width(), f.Depth()), rise = shorter * (hipped ? 0.26f : 0.3f);
    const float inset = hipped ? shorter * 0.5f : 0.0f;
    const glm::vec3 r0 = wide ? glm::vec3(f.minX + inset, top + rise, centre.y) : glm::vec3(centre.x, top + rise, f.minZ + inset);
    const glm::vec3 r1 = wide ? glm::vec3(f.maxX - inset, top + rise, centre.y) : glm::vec3(centre.x, top + rise, f.maxZ - inset);
    // The digits give the side on X and then on Z: c10 is the corner at maxX, minZ.
    const glm::vec3 c00{f.minX, top, f.minZ}, c10{f.maxX, top, f.minZ}, c01{f.minX, top, f.maxZ}, c11{f.maxX, top, f.maxZ};
    roof.SetColor(hipped ? kRoofSlate : kRoofTile);
    if (wide) {
      roof.FacingQuad(c00, c10, r1, r0, {0, 1, -1});
      roof.FacingQuad(c01, c11, r1, r0, {0, 1, 1});
    } else {
      roof.FacingQuad(c00, c01, r1, r0, {-1, 1, 0});
      roof.FacingQuad(c10, c11, r1, r0, {1, 1, 0});
    }
    // The ends: gables in the wall's colour, or two more slopes.
    if (!hipped) roof.SetColor(Scale(b.color, 0.9f));
    // With the ridge along X the ends stand at minX and maxX, otherwise at minZ and maxZ. A
    // gable's ridge reaches the wall, so its end is upright; the hipped inset makes it slope.
    roof.FacingTriangle(c00, wide ? c01 : c10, r0, wide ? glm::vec3(-1, 0.5f, 0) : glm::vec3(0, 0.5f, -1));
    roof.FacingTriangle(wide ? c10 : c01, c11, r1, wide ? glm::vec3(1, 0.5f, 0) : glm::vec3(0, 0.5f, 1));
    return;
  }
  roof.Floor(f.minX, f.minZ, f.maxX, f.maxZ, top);
  // Towers above 45 m and up to 70 m fall through to the cornice and plant room below. A 100 m
  // tower on 30 by 40 m gets a crown set in by 5.4 m on each side and 8 m high.
  if (tower && b.height > 70) {
    // A set-back crown in the same facade, and a mast on some.
    const Rect crown = f.Inset(std::min(f.Width(), f.Depth()) * 0.18f);
    const float crownTop = top + b.height * 0.08f;
    _c.tiles->At(facade, centre, b.color).Walls({crown.minX, top, crown.minZ}, {crown.maxX, crownTop, crown.maxZ}, windows);
    engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, centre, Scale(b.color, 0.72f));
    w.Floor(crown.minX, crown.minZ, crown.maxX, crown.maxZ, crownTop);
    if (CityBuildContext::Hash(id, 7) < 0.5f) {
      w.SetColor(kPoleGrey);
      w.Prism({centre.x, crownTop, centre.y}, 0.35f, 14, 4, 0.15f);
    }
    return;
  }
  // A cornice round the flat roof, and on it a plant room or a water tank, off centre.
  roof.SetColor(Scale(b.color, 1.12f));
  // The band stands 0.18 m out from the walls and runs from 0.45 m below the roof to 0.55 m above
  // it, so it also forms a low parapet.
  roof.Walls({f.minX - 0.18f, top - 0.45f, f.minZ - 0.18f}, {f.maxX + 0.18f, top + 0.55f, f.maxZ + 0.18f});
  const float u = CityBuildContext::Hash(id, 3), v = CityBuildContext::Hash(id, 5);
  const glm::vec2 size{f.Width() * 0.3f, f.Depth() * 0.3f};
  // The centre stays 0.6 of the plant room's size away from the roof's edges. On a 20 m width the
  // room is 6 m wide and its centre keeps 3.6 m from either edge, which leaves at least 0.6 m
  // free.
  const glm::vec2 at{f.minX + size.x * 0.6f + (f.Width() - size.x * 1.2f) * u, f.minZ + size.y * 0.6f + (f.Depth() - size.y * 1.2f) * v};
  if (!tower && CityBuildContext::Hash(id, 9) < 0.35f) {
    roof.SetColor(kPoleGrey);
    for (const glm::vec2 leg : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
      roof.Prism({at.x + leg.x * 1.1f, top, at.y + leg.y * 1.1f}, 0.12f, 2.2f, 4);
    roof.SetColor(kTankWood);
    // The tank rests on the 2.2 m legs and is 2.8 m high, which puts the cone at 5.0 m; these
    // heights must change together.
    roof.Prism({at.x, top + 2.2f, at.y}, 1.6f, 2.8f, 8);
    roof.Cone({at.x, top + 5.0f, at.y}, 1.7f, 0.9f, 8);
    return;
  }
  roof.SetColor(Color(0.62f, 0.62f, 0.63f));
  roof.Box({at.x - size.x * 0.5f, top, at.y - size.y * 0.5f}, {at.x + size.x * 0.5f, top + 2.4f, at.y + size.y * 0.5f});
}

// Needs tiles, so Building() calls it only after its own check. It draws and adds no colliders.
void CityStructureBuilder::GroundFloor(const game::Building& b, float base, std::uint32_t id) {
  // Only the walls that face the street: within a few metres of the block's sidewalk.
  const Rect& f = b.footprint;
  // The search doesn't stop at the first hit, so the last sidewalk patch holding the centre wins.
  // A building on no such patch gets no ground floor.
  const GroundPatch* block = nullptr;
  for (const GroundPatch& g : _c.city.ground)
    if (g.surface == SurfaceKind::Sidewalk && g.rect.Contains(f.Center())) block = &g;
  if (!block) return;
  // The block without its sidewalk strip; the gaps below are measured from this edge to the walls.
  const Rect lot = block->rect.Inset(_c.city.sidewalkWidth);
  const bool tower = b.height > 45;
  if (!tower && CityBuildContext::Hash(id, 17) > 0.6f) return;  // some houses have no shop
  // The order minZ, maxZ, minX, maxX is shared with `outward`, the choice of `wall` and the test k
  // < 2, and must stay the same in all of them.
  const float gaps[4] = {f.minZ - lot.minZ, lot.maxZ - f.maxZ, f.minX - lot.minX, lot.maxX - f.maxX};
  const glm::vec2 outward[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, f.Center());
  for (int k = 0; k < 4; ++k) {
    // A wall that reaches past the lot's edge has a negative gap and still counts as facing the
    // street.
    if (gaps[k] > 6.0f) continue;
    const glm::vec2 n = outward[k];
    const bool alongX = k < 2;
    const float wall = k == 0 ? f.minZ : k == 1 ? f.maxZ : k == 2 ? f.minX : f.maxX;
    // The margin leaves 6% of the wall bare at each end: 1.2 m on a 20 m wall.
    const float from = alongX ? f.minX : f.minZ, to = alongX ? f.maxX : f.maxZ, margin = (to - from) * 0.06f;
    const glm::vec3 out{n.x, 0, n.y};
    // A slab `out0`..`out1` metres out from the wall, `y0`..`y1` above the ground.
    auto slab = [&](float out0, float out1, float y0, float y1) {
      // One part of `n` is zero, so the sum is the outward sign, -1 or 1. For a minZ wall at z =
      // 10 the awning spans z = 8.7 to 10, and min and max put its corners back in order.
      const float o0 = wall + (n.x + n.y) * out0, o1 = wall + (n.x + n.y) * out1;
      const glm::vec3 lo = alongX ? glm::vec3(from + margin, base + y0, std::min(o0, o1))
                                  : glm::vec3(std::min(o0, o1), base + y0, from + margin);
      const glm::vec3 hi = alongX ? glm::vec3(to - margin, base + y1, std::max(o0, o1))
                                  : glm::vec3(std::max(o0, o1), base + y1, to - margin);
      w.Box(lo, hi, true);
    };
    // Panes a hand's breadth proud of the wall: one quad along the wall in the offices'
    // window texture, a pane every 4.5 m, framed in the wall's colour.
    auto panes = [&](float y0, float y1) {
      constexpr float kPanePitch = 4.5f;
      // Only whole panes are made: a 20 m wall has 17.6 m between its margins, which gives three
      // panes over 13.5 m, with the rest left at the far end. The 0.04 m offset keeps the glass
      // off the wall's plane, where the two would flicker.
      const float count = std::floor((to - from - 2 * margin) / kPanePitch), o = wall + (n.x + n.y) * 0.04f;
      if (count < 1) return;
      const float a0 = from + margin, a1 = a0 + count * kPanePitch;
      auto p = [&](float along, float y) { return alongX ? glm::vec3(along, base + y, o) : glm::vec3(o, base + y, along); };
      engine::MeshWriter& glass = _c.tiles->At(CitySurface::FacadeOffice, f.Center(), b.color);
      const glm::vec3 c0 = p(a0, y0), c1 = p(a1, y0), c2 = p(a1, y1), c3 = p(a0, y1);
      // In this corner order the quad faces +Z on walls along X and -X on walls along Z, so the
      // other two walls need it reversed. The texture coordinates are reversed with the corners,
      // and u runs to `count` to repeat the texture once per pane.
      if (glm::dot(glm::cross(c1 - c0, c2 - c0), out) >= 0)
        glass.Quad(c0, c1, c2, c3, {0, 0}, {count, 0}, {count, 1}, {0, 1});
      else
        glass.Quad(c3, c2, c1, c0, {0, 1}, {count, 1}, {count, 0}, {0, 0});
    };
    if (tower) {
      // A glazed lobby two storeys high.
      panes(0.3f, 5.2f);
      continue;
    }
    // For a hash from 0 to 1 the factor 4.99 keeps the index within 0 to 4, even at exactly 1.
    // Adding `k` gives each wall its own draw.
    const Color awning = kAwnings[std::size_t(CityBuildContext::Hash(id, 19 + std::uint32_t(k)) * 4.99f)];
    panes(0.45f, 2.6f);
    w.SetColor(awning);
    slab(0, 1.3f, 2.8f, 3.3f);  // the awning with the shop's name on its front
  }
}

void CityStructureBuilder::Trees() {
  std::uint32_t id = 0;
  for (const Tree& t : _c.city.trees) {
    // Counted before the tiles check and used only as the seed of the leaf colour.
    ++id;
    const float base = _c.GroundHeightAt(t.position);
    const glm::vec3 p{t.position.x, base, t.position.y};
    // Only a post 0.6 m square and 3 m high is solid, whatever the tree's height or radius; the
    // crown has no collider.
    _c.AddBox(p - glm::vec3(0.3f, 0.2f, 0.3f), p + glm::vec3(0.3f, 3.0f, 0.3f), Layers::Props);
    if (!_c.tiles) continue;
    engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, t.position, kTrunk);
    // The trunk ends inside the crown: on a 10 m tree it reaches 5 m, while the crown spans about
    // 2.6 to 9.8 m.
    w.Prism(p, 0.24f, t.height * 0.5f, 5, 0.16f);
    // One value moves all three channels together, so trees run from darker to lighter green.
    const float g = CityBuildContext::Hash(id, 11);
    w.SetColor(Color(0.20f + 0.12f * g, 0.42f + 0.14f * g, 0.16f + 0.04f * g));
    w.Blob(p + glm::vec3(0, t.height * 0.62f, 0), {t.radius, t.height * 0.36f, t.radius});
  }
}

void CityStructureBuilder::Ramps() {
  if (!_c.tiles) return;  // their colliders are objects of their own (see CityBuilder)
  for (const Ramp& r : _c.city.ramps)
    _c.tiles->At(CitySurface::Structure, {r.position.x, r.position.z}, kRampYellow)
        .Wedge(Pose(r.position, r.yawDegrees), r.width, r.length, r.height);
}

void CityStructureBuilder::RampMesh(const Ramp& r, std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) {
  const float w = r.width * 0.5f, l = r.length * 0.5f, h = r.height;
  // Corners 0 and 1 are the low edge, 2 and 3 the top edge, and 4 and 5 lie on the ground below
  // the top edge.
  vertices = {{-w, 0, -l}, {w, 0, -l}, {-w, h, l}, {w, h, l}, {-w, 0, l}, {w, 0, l}};
  // The order is slope, back, the two sides and the base. The eight triangles close the wedge, and
  // all wind counter-clockwise seen from outside; keep that when changing them.
  indices = {0, 2, 3, 0, 3, 1,  5, 3, 2, 5, 2, 4,  1, 3, 5,  0, 4, 2,  0, 1, 5, 0, 5, 4};
}

// Each highway edge gets two rows of boxes, one on either side. Their height is fixed from -0.1 to
// 0.9 m and doesn't follow the ground.
void CityStructureBuilder::Barriers() {
  const float height = 0.9f, thick = 0.5f;
  for (const RoadEdge& e : _c.city.edges) {
    if (e.kind != RoadKind::Highway) continue;
    const glm::vec2 a = _c.city.nodes[std::size_t(e.from)].position, b = _c.city.nodes[std::size_t(e.to)].position;
    // Edges are taken to run along an axis: one whose ends differ in Z is handled as running along
    // Z, with its start's X as the fixed coordinate.
    const bool alongX = std::abs(a.y - b.y) < 1e-3f;
    const Rect inner = CityGroundBuilder::Carriageway(_c.city, e, _junctions);
    const float fixed = alongX ? a.y : a.x;
    // The outer side is the one away from the world origin. A road exactly on the axis takes the
    // positive side as outer.
    const float outward = fixed < 0 ? -1.0f : 1.0f;
    // The barrier's centre line: 0.4 m clear of the road plus half its thickness. A 24 m road
    // gives 12.65 m, with the near face at 12.4 m.
    const float lane = e.width * 0.5f + 0.4f + thick * 0.5f;
    // The outer barrier runs on past the corners; the inner one leaves the junctions open.
    const float full0 = std::min(alongX ? a.x : a.y, alongX ? b.x : b.y) - lane;
    // Running on by `lane` brings the outer rows of two equally wide edges together where they
    // meet at a right angle.
    const float full1 = std::max(alongX ? a.x : a.y, alongX ? b.x : b.y) + lane;
    const float in0 = alongX ? inner.minX : inner.minZ, in1 = alongX ? inner.maxX : inner.maxZ;
    for (const auto& [side, from, to] : {std::tuple{outward, full0, full1}, std::tuple{-outward, in0, in1}}) {
      const float c = fixed + side * lane;
      // At least one piece, even for a very short run. A 3800 m edge 24 m wide has an outer run of
      // 3825.3 m, cut into 64 pieces.
      const int pieces = std::max(1, int(std::ceil((to - from) / kBarrierPiece)));
      for (int k = 0; k < pieces; ++k) {
        // A piece's end and the next one's start come from the same formula, so neighbours meet.
        const float s0 = from + (to - from) * float(k) / float(pieces), s1 = from + (to - from) * float(k + 1) / float(pieces);
        const glm::vec3 lo = alongX ? glm::vec3(s0, -0.1f, c - thick * 0.5f) : glm::vec3(c - thick * 0.5f, -0.1f, s0);
        const glm::vec3 hi = alongX ? glm::vec3(s1, height, c + thick * 0.5f) : glm::vec3(c + thick * 0.5f, height, s1);
        _c.AddBox(lo, hi, Layers::Buildings);
        // Filed under the piece's own middle, so a long barrier is spread over the tiles it
        // passes.
        if (_c.tiles) _c.tiles->At(CitySurface::Structure, {(lo.x + hi.x) * 0.5f, (lo.z + hi.z) * 0.5f}, kConcrete).Box(lo, hi);
      }
    }
  }
}

void CityStructureBuilder::Landmarks() {
  for (const Landmark& l : _c.city.landmarks) {
    switch (l.kind) {
      case LandmarkKind::Tower: Tower(l); break;
      case LandmarkKind::Stadium: Stadium(l); break;
      case LandmarkKind::Arch: Arch(l); break;
      case LandmarkKind::Fountain: Fountain(l); break;
    }
  }
}

void CityStructureBuilder::Tower(const Landmark& l) {
  const glm::vec3 p = l.position;
  // The parts stack up from here. At 100 m the shaft runs from 3 to 73 m, into the decks at 70 to
  // 75 and 75 to 82 m, and the mast fills the last 18 m. The mast's length is positive only for
  // heights above 40 m.
  const float shaft = l.size.y * 0.7f;
  _c.AddBox(p - glm::vec3(7, 0.2f, 7), p + glm::vec3(7, 3, 7), Layers::Buildings);
  // The column's box goes up to the full height at the shaft's width, so the wider decks have no
  // collision of their own.
  _c.AddBox(p - glm::vec3(3.2f, 0, 3.2f), p + glm::vec3(3.2f, l.size.y, 3.2f), Layers::Buildings);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, {p.x, p.z}, kConcrete);
  w.Box(p - glm::vec3(7, 0, 7), p + glm::vec3(7, 3, 7));
  w.SetColor(Color(0.88f, 0.88f, 0.9f));
  w.Prism(p + glm::vec3(0, 3, 0), 3.2f, shaft, 8, 2.4f);
  w.SetColor(Color(0.30f, 0.40f, 0.52f));
  w.Prism(p + glm::vec3(0, shaft, 0), 6.5f, 5, 12, 9);
  w.SetColor(Color(0.92f, 0.92f, 0.94f));
  w.Prism(p + glm::vec3(0, shaft + 5, 0), 9, 7, 12, 6);
  w.SetColor(Color(0.85f, 0.30f, 0.25f));
  w.Prism(p + glm::vec3(0, shaft + 12, 0), 1.2f, l.size.y - shaft - 12, 6, 0.25f);
}

void CityStructureBuilder::Stadium(const Landmark& l) {
  const glm::vec3 p = l.position;
  const float radius = std::min(l.size.x, l.size.z) * 0.5f;
  // One solid box covers the whole stadium, field included, although the drawn bowl is open in the
  // middle.
  _c.AddBox(p - glm::vec3(radius, 0.2f, radius), p + glm::vec3(radius, l.size.y, radius), Layers::Buildings);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, {p.x, p.z}, Color(0.86f, 0.86f, 0.88f));
  w.Ring(p, radius * 0.62f, radius, 3, l.size.y, 24);
  w.SetColor(Color(0.85f, 0.30f, 0.28f));
  w.Ring(p + glm::vec3(0, l.size.y, 0), radius * 0.9f, radius, 0.0f, 1.2f, 24);
  w.SetColor(Color(0.30f, 0.58f, 0.26f));
  // The field has the bowl's inner radius, so it fills the opening.
  w.Prism(p, radius * 0.62f, 0.12f, 24);
}

void CityStructureBuilder::Arch(const Landmark& l) {
  const glm::vec3 p = l.position, h = l.size * 0.5f;
  const float leg = l.size.x * 0.17f, lintel = l.size.y * 0.18f;
  // The same three boxes serve as colliders and as mesh, so the opening is free in both. A size of
  // 30 m across and 20 m high leaves a gap 19.8 m wide and 16.4 m high; the lintel fits between
  // the legs without overlap.
  const glm::vec3 boxes[3][2] = {{p + glm::vec3(-h.x, 0, -h.z), p + glm::vec3(-h.x + leg, l.size.y, h.z)},
                                 {p + glm::vec3(h.x - leg, 0, -h.z), p + glm::vec3(h.x, l.size.y, h.z)},
                                 {p + glm::vec3(-h.x + leg, l.size.y - lintel, -h.z), p + glm::vec3(h.x - leg, l.size.y, h.z)}};
  for (const auto& box : boxes) _c.AddBox(box[0], box[1], Layers::Buildings);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, {p.x, p.z}, Color(0.90f, 0.86f, 0.78f));
  for (const auto& box : boxes) w.Box(box[0], box[1], true);
}

void CityStructureBuilder::Fountain(const Landmark& l) {
  const glm::vec3 p = l.position;
  const float radius = l.size.x * 0.5f;
  // The basin is solid up to 0.8 m, water included, and the second box makes the column solid up
  // to the full height.
  _c.AddBox(p - glm::vec3(radius, 0.2f, radius), p + glm::vec3(radius, 0.8f, radius), Layers::Buildings);
  _c.AddBox(p - glm::vec3(0.6f, 0, 0.6f), p + glm::vec3(0.6f, l.size.y, 0.6f), Layers::Buildings);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, {p.x, p.z}, Color(0.86f, 0.84f, 0.80f));
  w.Ring(p, radius - 0.7f, radius, 0.8f, 0.8f, 16);
  w.Prism(p, 0.5f, l.size.y * 0.8f, 8);
  w.Prism(p + glm::vec3(0, l.size.y * 0.7f, 0), 0.6f, 0.5f, 8, 1.8f);
  // The water has the rim's inner radius and stops 0.2 m below its top.
  _c.tiles->At(CitySurface::Water, {p.x, p.z}).Prism(p, radius - 0.7f, 0.6f, 16);
}

}  // namespace game
