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
constexpr Color kTrunk{0.40f, 0.29f, 0.19f};
constexpr Color kRampYellow{0.95f, 0.72f, 0.20f};
constexpr float kBarrierPiece = 60.0f;

// 0..1 from an index, the same every run.
float Hash(std::uint32_t i, std::uint32_t salt) {
  std::uint32_t h = i * 2654435761u ^ salt * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return float(h & 0xFFFFu) / 65535.0f;
}

Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

glm::mat4 Pose(const glm::vec3& position, float yawDegrees) {
  return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
}

}  // namespace

CityStructureBuilder::CityStructureBuilder(CityBuildContext& context)
    : _c(context), _junctions(CityGroundBuilder::JunctionHalfSizes(context.city)) {}

void CityStructureBuilder::Build() {
  Buildings();
  Trees();
  StreetLights();
  Ramps();
  Barriers();
  Landmarks();
}

void CityStructureBuilder::Buildings() {
  for (const auto& b : _c.city.buildings) Building(b);
}

void CityStructureBuilder::Building(const game::Building& b) {
  const Rect& f = b.footprint;
  const glm::vec2 centre = f.Center();
  const float base = _c.GroundHeightAt(centre);
  const float top = base + b.height;
  _c.AddBox({f.minX, base - 0.2f, f.minZ}, {f.maxX, top, f.maxZ}, Layers::Buildings);
  if (!_c.tiles) return;
  const bool tower = b.height > 45;
  const CitySurface facade = tower ? (b.style % 2 == 0 ? CitySurface::FacadeGlass : CitySurface::FacadeOffice)
                                   : (b.style % 2 == 0 ? CitySurface::FacadeOffice : CitySurface::FacadeHomes);
  const glm::vec2 windows{CityMaterials::kWindowPitch, CityMaterials::kFloorHeight};
  _c.tiles->At(facade, centre, b.color).Walls({f.minX, base, f.minZ}, {f.maxX, top, f.maxZ}, windows);

  engine::MeshWriter& roof = _c.tiles->At(CitySurface::Structure, centre, Scale(b.color, 0.72f));
  if (!tower && b.style == 3 && b.height < 18) {
    // A pitched roof, its ridge along the longer side.
    const float rise = std::min(f.Width(), f.Depth()) * 0.3f;
    roof.SetColor(kRoofTile);
    if (f.Width() >= f.Depth()) {
      const glm::vec3 r0{f.minX, top + rise, centre.y}, r1{f.maxX, top + rise, centre.y};
      roof.FacingQuad({f.minX, top, f.minZ}, {f.maxX, top, f.minZ}, r1, r0, {0, 1, -1});
      roof.FacingQuad({f.minX, top, f.maxZ}, {f.maxX, top, f.maxZ}, r1, r0, {0, 1, 1});
      roof.SetColor(Scale(b.color, 0.9f));
      roof.FacingTriangle({f.minX, top, f.minZ}, {f.minX, top, f.maxZ}, r0, {-1, 0, 0});
      roof.FacingTriangle({f.maxX, top, f.minZ}, {f.maxX, top, f.maxZ}, r1, {1, 0, 0});
    } else {
      const glm::vec3 r0{centre.x, top + rise, f.minZ}, r1{centre.x, top + rise, f.maxZ};
      roof.FacingQuad({f.minX, top, f.minZ}, {f.minX, top, f.maxZ}, r1, r0, {-1, 1, 0});
      roof.FacingQuad({f.maxX, top, f.minZ}, {f.maxX, top, f.maxZ}, r1, r0, {1, 1, 0});
      roof.SetColor(Scale(b.color, 0.9f));
      roof.FacingTriangle({f.minX, top, f.minZ}, {f.maxX, top, f.minZ}, r0, {0, 0, -1});
      roof.FacingTriangle({f.minX, top, f.maxZ}, {f.maxX, top, f.maxZ}, r1, {0, 0, 1});
    }
    return;
  }
  roof.Floor(f.minX, f.minZ, f.maxX, f.maxZ, top);
  const auto id = static_cast<std::uint32_t>(&b - _c.city.buildings.data());
  if (tower && b.height > 70) {
    // A set-back crown in the same facade, and a mast on some.
    const Rect crown = f.Inset(std::min(f.Width(), f.Depth()) * 0.18f);
    const float crownTop = top + b.height * 0.08f;
    _c.tiles->At(facade, centre, b.color).Walls({crown.minX, top, crown.minZ}, {crown.maxX, crownTop, crown.maxZ}, windows);
    engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, centre, Scale(b.color, 0.72f));
    w.Floor(crown.minX, crown.minZ, crown.maxX, crown.maxZ, crownTop);
    if (Hash(id, 7) < 0.5f) {
      w.SetColor(kPoleGrey);
      w.Prism({centre.x, crownTop, centre.y}, 0.35f, 14, 4, 0.15f);
    }
    return;
  }
  // A plant room on the roof, off centre.
  const float u = Hash(id, 3), v = Hash(id, 5);
  const glm::vec2 size{f.Width() * 0.3f, f.Depth() * 0.3f};
  const glm::vec2 at{f.minX + size.x * 0.6f + (f.Width() - size.x * 1.2f) * u, f.minZ + size.y * 0.6f + (f.Depth() - size.y * 1.2f) * v};
  roof.SetColor(Color(0.62f, 0.62f, 0.63f));
  roof.Box({at.x - size.x * 0.5f, top, at.y - size.y * 0.5f}, {at.x + size.x * 0.5f, top + 2.4f, at.y + size.y * 0.5f});
}

void CityStructureBuilder::Trees() {
  std::uint32_t id = 0;
  for (const Tree& t : _c.city.trees) {
    ++id;
    const float base = _c.GroundHeightAt(t.position);
    const glm::vec3 p{t.position.x, base, t.position.y};
    _c.AddBox(p - glm::vec3(0.3f, 0.2f, 0.3f), p + glm::vec3(0.3f, 3.0f, 0.3f), Layers::Props);
    if (!_c.tiles) continue;
    engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, t.position, kTrunk);
    w.Prism(p, 0.24f, t.height * 0.5f, 5, 0.16f);
    const float g = Hash(id, 11);
    w.SetColor(Color(0.20f + 0.12f * g, 0.42f + 0.14f * g, 0.16f + 0.04f * g));
    w.Blob(p + glm::vec3(0, t.height * 0.62f, 0), {t.radius, t.height * 0.36f, t.radius});
  }
}

void CityStructureBuilder::StreetLights() {
  std::uint32_t id = 0;
  for (const GroundPatch& g : _c.city.ground) {
    if (g.surface != SurfaceKind::Sidewalk) continue;
    // One light a block, on alternating corners, its arm out over the road.
    const bool low = (id++ % 2) == 0;
    const float x = low ? g.rect.minX + 0.7f : g.rect.maxX - 0.7f, z = low ? g.rect.minZ + 0.7f : g.rect.maxZ - 0.7f;
    const float out = low ? -1.0f : 1.0f;
    const glm::vec3 p{x, g.height, z};
    _c.AddBox(p - glm::vec3(0.12f, 0.2f, 0.12f), p + glm::vec3(0.12f, 7.0f, 0.12f), Layers::Props);
    if (!_c.tiles) continue;
    engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, {x, z}, kPoleGrey);
    w.Box(p - glm::vec3(0.09f, 0, 0.09f), p + glm::vec3(0.09f, 7.2f, 0.09f));
    const float armEnd = x + out * 2.0f;
    w.Box({std::min(x, armEnd), g.height + 6.95f, z - 0.14f}, {std::max(x, armEnd), g.height + 7.15f, z + 0.14f}, true);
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
  vertices = {{-w, 0, -l}, {w, 0, -l}, {-w, h, l}, {w, h, l}, {-w, 0, l}, {w, 0, l}};
  indices = {0, 2, 3, 0, 3, 1,  5, 3, 2, 5, 2, 4,  1, 3, 5,  0, 4, 2,  0, 1, 5, 0, 5, 4};
}

void CityStructureBuilder::Barriers() {
  const float height = 0.9f, thick = 0.5f;
  for (const RoadEdge& e : _c.city.edges) {
    if (e.kind != RoadKind::Highway) continue;
    const glm::vec2 a = _c.city.nodes[std::size_t(e.from)].position, b = _c.city.nodes[std::size_t(e.to)].position;
    const bool alongX = std::abs(a.y - b.y) < 1e-3f;
    const Rect inner = CityGroundBuilder::Carriageway(_c.city, e, _junctions);
    const float fixed = alongX ? a.y : a.x;
    const float outward = fixed < 0 ? -1.0f : 1.0f;
    const float lane = e.width * 0.5f + 0.4f + thick * 0.5f;
    // The outer barrier runs on past the corners; the inner one leaves the junctions open.
    const float full0 = std::min(alongX ? a.x : a.y, alongX ? b.x : b.y) - lane;
    const float full1 = std::max(alongX ? a.x : a.y, alongX ? b.x : b.y) + lane;
    const float in0 = alongX ? inner.minX : inner.minZ, in1 = alongX ? inner.maxX : inner.maxZ;
    for (const auto& [side, from, to] : {std::tuple{outward, full0, full1}, std::tuple{-outward, in0, in1}}) {
      const float c = fixed + side * lane;
      const int pieces = std::max(1, int(std::ceil((to - from) / kBarrierPiece)));
      for (int k = 0; k < pieces; ++k) {
        const float s0 = from + (to - from) * float(k) / float(pieces), s1 = from + (to - from) * float(k + 1) / float(pieces);
        const glm::vec3 lo = alongX ? glm::vec3(s0, -0.1f, c - thick * 0.5f) : glm::vec3(c - thick * 0.5f, -0.1f, s0);
        const glm::vec3 hi = alongX ? glm::vec3(s1, height, c + thick * 0.5f) : glm::vec3(c + thick * 0.5f, height, s1);
        _c.AddBox(lo, hi, Layers::Buildings);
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
  const float shaft = l.size.y * 0.7f;
  _c.AddBox(p - glm::vec3(7, 0.2f, 7), p + glm::vec3(7, 3, 7), Layers::Buildings);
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
  _c.AddBox(p - glm::vec3(radius, 0.2f, radius), p + glm::vec3(radius, l.size.y, radius), Layers::Buildings);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, {p.x, p.z}, Color(0.86f, 0.86f, 0.88f));
  w.Ring(p, radius * 0.62f, radius, 3, l.size.y, 24);
  w.SetColor(Color(0.85f, 0.30f, 0.28f));
  w.Ring(p + glm::vec3(0, l.size.y, 0), radius * 0.9f, radius, 0.0f, 1.2f, 24);
  w.SetColor(Color(0.30f, 0.58f, 0.26f));
  w.Prism(p, radius * 0.62f, 0.12f, 24);
}

void CityStructureBuilder::Arch(const Landmark& l) {
  const glm::vec3 p = l.position, h = l.size * 0.5f;
  const float leg = l.size.x * 0.17f, lintel = l.size.y * 0.18f;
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
  _c.AddBox(p - glm::vec3(radius, 0.2f, radius), p + glm::vec3(radius, 0.8f, radius), Layers::Buildings);
  _c.AddBox(p - glm::vec3(0.6f, 0, 0.6f), p + glm::vec3(0.6f, l.size.y, 0.6f), Layers::Buildings);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Structure, {p.x, p.z}, Color(0.86f, 0.84f, 0.80f));
  w.Ring(p, radius - 0.7f, radius, 0.8f, 0.8f, 16);
  w.Prism(p, 0.5f, l.size.y * 0.8f, 8);
  w.Prism(p + glm::vec3(0, l.size.y * 0.7f, 0), 0.6f, 0.5f, 8, 1.8f);
  _c.tiles->At(CitySurface::Water, {p.x, p.z}).Prism(p, radius - 0.7f, 0.6f, 16);
}

}  // namespace game
