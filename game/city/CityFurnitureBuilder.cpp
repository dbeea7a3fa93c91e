#include "game/city/CityFurnitureBuilder.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "game/city/CityGroundBuilder.hpp"
#include "game/foundation/Layers.hpp"

namespace game {
namespace {

using engine::Color;

constexpr Color kPoleGrey{0.28f, 0.30f, 0.33f};
constexpr Color kLampGlow{1.0f, 0.93f, 0.72f};
constexpr Color kSignalBody{0.14f, 0.15f, 0.16f};
constexpr Color kSignalRed{1.0f, 0.16f, 0.10f};
constexpr Color kSignalAmber{0.42f, 0.30f, 0.06f};
constexpr Color kSignalGreen{0.06f, 0.30f, 0.14f};
constexpr Color kStopRed{0.80f, 0.10f, 0.10f};
constexpr Color kParkingBlue{0.12f, 0.32f, 0.72f};
constexpr Color kBenchWood{0.55f, 0.36f, 0.20f};
constexpr Color kBinGreen{0.16f, 0.32f, 0.22f};
constexpr Color kBollard{0.36f, 0.37f, 0.39f};
constexpr Color kTrunk{0.40f, 0.29f, 0.19f};
constexpr Color kGrate{0.25f, 0.24f, 0.22f};
// Spacing along an avenue's sidewalk: a tree, then a lamp half way to the next tree.
constexpr float kTreePitch = 24.0f;
constexpr float kLampPitch = 48.0f;
constexpr float kClearOfCorner = 9.0f;
constexpr float kSetBack = 4.0f;
// Poles, bins and bollards stand this far in from the kerb: a car that rides up the kerb
// on a tight line still passes them.
constexpr float kFromKerb = 1.1f;
constexpr float kSlotClearance = 10.0f;

glm::vec3 At3(glm::vec2 p, float y) { return {p.x, y, p.y}; }

// A square pole, four sides only: its top is above every eye.
void Pole(engine::MeshWriter& w, const glm::vec3& foot, float half, float height) {
  w.Walls(foot - glm::vec3(half, 0, half), foot + glm::vec3(half, height, half));
}

// A box `along` long by `across` wide, lined up with the side, its base centred at `p`.
void SideBox(const SidewalkSide& side, glm::vec2 p, float y0, float y1, float along, float across, glm::vec3& lo,
             glm::vec3& hi) {
  const bool alongX = std::abs(side.outward.y) > 0.5f;
  const glm::vec2 half = alongX ? glm::vec2(along, across) * 0.5f : glm::vec2(across, along) * 0.5f;
  lo = {p.x - half.x, y0, p.y - half.y};
  hi = {p.x + half.x, y1, p.y + half.y};
}

// A street tree's crown: two five-sided cones base to base, half the triangles of a park tree's.
void Crown(engine::MeshWriter& w, const glm::vec3& middle, float radius, float halfHeight) {
  constexpr int kSides = 5;
  const glm::vec3 top = middle + glm::vec3(0, halfHeight, 0), bottom = middle - glm::vec3(0, halfHeight * 0.8f, 0);
  for (int k = 0; k < kSides; ++k) {
    const float a0 = glm::two_pi<float>() * float(k) / kSides, a1 = glm::two_pi<float>() * float(k + 1) / kSides;
    const glm::vec3 p0 = middle + glm::vec3(std::cos(a0), 0, std::sin(a0)) * radius;
    const glm::vec3 p1 = middle + glm::vec3(std::cos(a1), 0, std::sin(a1)) * radius;
    const glm::vec3 out = (p0 + p1) * 0.5f - middle;
    w.FacingTriangle(p0, p1, top, out + glm::vec3(0, radius, 0));
    w.FacingTriangle(p0, p1, bottom, out - glm::vec3(0, radius, 0));
  }
}

// A flat square or octagon facing `normal`, as a fan of triangles round `centre`.
void Plate(engine::MeshWriter& w, const glm::vec3& centre, const glm::vec3& normal, float radius, int corners) {
  const glm::vec3 across{normal.z, 0, -normal.x}, up{0, 1, 0};
  const float turn = corners == 4 ? glm::radians(45.0f) : glm::radians(22.5f);
  for (int k = 0; k < corners; ++k) {
    const float a0 = turn + glm::two_pi<float>() * float(k) / float(corners);
    const float a1 = turn + glm::two_pi<float>() * float(k + 1) / float(corners);
    const glm::vec3 p0 = centre + (across * std::cos(a0) + up * std::sin(a0)) * radius;
    const glm::vec3 p1 = centre + (across * std::cos(a1) + up * std::sin(a1)) * radius;
    w.FacingTriangle(centre, p0, p1, normal);
  }
}

// A signal head facing `normal`: its body and three lenses, red lit.
void SignalHead(engine::MeshWriter& w, const glm::vec3& centre, const glm::vec3& normal) {
  const glm::vec3 across{normal.z, 0, -normal.x};
  const glm::vec3 half = glm::abs(across) * 0.19f + glm::abs(normal) * 0.15f + glm::vec3(0, 0.5f, 0);
  w.SetColor(kSignalBody);
  w.Box(centre - half, centre + half);
  const Color lenses[] = {kSignalRed, kSignalAmber, kSignalGreen};
  for (int k = 0; k < 3; ++k) {
    w.SetColor(lenses[k]);
    Plate(w, centre + normal * 0.16f + glm::vec3(0, 0.3f - 0.3f * float(k), 0), normal, 0.12f, 4);
  }
}

}  // namespace

bool CityFurnitureBuilder::ClearOfSlots(glm::vec2 at) const {
  // Checkpoints, targets and the start keep a free circle: a car sent there must reach it.
  for (const Slot& slot : _c.city.slots)
    if (glm::distance(at, glm::vec2(slot.position.x, slot.position.z)) < kSlotClearance) return false;
  return true;
}

float SidewalkSide::Length() const { return glm::length(to - from); }

glm::vec2 SidewalkSide::At(float along, float fromKerb) const {
  return from + glm::normalize(to - from) * along - outward * fromKerb;
}

float SidewalkSide::YawToRoad() const { return glm::degrees(std::atan2(outward.x, outward.y)); }

CityFurnitureBuilder::CityFurnitureBuilder(CityBuildContext& context)
    : _c(context), _junctions(CityGroundBuilder::JunctionHalfSizes(context.city)), _sides(Sides(context.city)) {}

std::vector<SidewalkSide> CityFurnitureBuilder::Sides(const CityLayout& city) {
  const std::vector<glm::vec2> junctions = CityGroundBuilder::JunctionHalfSizes(city);
  std::vector<std::pair<Rect, RoadKind>> carriageways;
  for (const RoadEdge& e : city.edges)
    if (e.kind != RoadKind::Street) carriageways.emplace_back(CityGroundBuilder::Carriageway(city, e, junctions), e.kind);
  std::vector<SidewalkSide> sides;
  for (const GroundPatch& g : city.ground) {
    if (g.surface != SurfaceKind::Sidewalk) continue;
    const Rect& r = g.rect;
    const bool plaza = std::any_of(city.ground.begin(), city.ground.end(), [&](const GroundPatch& p) {
      return p.surface == SurfaceKind::Plaza && r.Contains(p.rect.Center());
    });
    const SidewalkSide four[] = {{{r.minX, r.minZ}, {r.maxX, r.minZ}, {0, -1}},
                                 {{r.minX, r.maxZ}, {r.maxX, r.maxZ}, {0, 1}},
                                 {{r.minX, r.minZ}, {r.minX, r.maxZ}, {-1, 0}},
                                 {{r.maxX, r.minZ}, {r.maxX, r.maxZ}, {1, 0}}};
    for (SidewalkSide side : four) {
      side.top = g.height;
      side.plaza = plaza;
      const glm::vec2 probe = (side.from + side.to) * 0.5f + side.outward * 2.0f;
      for (const auto& [rect, kind] : carriageways)
        if (rect.Contains(probe)) side.road = kind;
      sides.push_back(side);
    }
  }
  return sides;
}

void CityFurnitureBuilder::Build() {
  BlockCornerLights();
  Junctions();
  AlongSides();
}

void CityFurnitureBuilder::BlockCornerLights() {
  // One light a block on alternating corners (south-west, north-east), its arm out over the road.
  for (std::size_t block = 0; block * 4 < _sides.size(); ++block) {
    const SidewalkSide& side = _sides[block * 4 + (block % 2)];
    StreetLight(side, block % 2 == 0 ? 0.7f : side.Length() - 0.7f);
  }
}

void CityFurnitureBuilder::StreetLight(const SidewalkSide& side, float along) {
  const glm::vec2 at = side.At(along, kFromKerb);
  if (!ClearOfSlots(at)) return;
  const glm::vec3 p = At3(at, side.top);
  _c.AddBox(p - glm::vec3(0.12f, 0.2f, 0.12f), p + glm::vec3(0.12f, 7.0f, 0.12f), Layers::Props);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Furniture, at, kPoleGrey);
  Pole(w, p, 0.09f, 7.2f);
  // The arm and its lamp: one box, the glow on its underside.
  const glm::vec3 arm = At3(side.outward, 0) * 2.0f;
  const glm::vec3 a = p + glm::vec3(0, 6.9f, 0), b = p + arm + glm::vec3(0, 7.15f, 0);
  const glm::vec3 thick = glm::abs(glm::vec3(side.outward.y, 0, side.outward.x)) * 0.16f;
  w.Box(glm::min(a, b) - thick, glm::max(a, b) + thick);
  w.SetColor(kLampGlow);
  const glm::vec3 head = p + arm * 0.8f + glm::vec3(0, 6.89f, 0);
  w.FacingQuad(head + glm::vec3(-0.2f, 0, -0.2f), head + glm::vec3(0.2f, 0, -0.2f), head + glm::vec3(0.2f, 0, 0.2f),
               head + glm::vec3(-0.2f, 0, 0.2f), {0, -1, 0});
}

void CityFurnitureBuilder::Junctions() {
  for (std::size_t n = 0; n < _c.city.nodes.size(); ++n) {
    int roads = 0;
    bool avenue = false, highway = false;
    for (const RoadEdge& e : _c.city.edges) {
      if (e.from != int(n) && e.to != int(n)) continue;
      ++roads;
      avenue |= e.kind == RoadKind::Avenue;
      highway |= e.kind == RoadKind::Highway;
    }
    if (roads < 3 || highway) continue;
    const glm::vec2 p = _c.city.nodes[n].position, h = _junctions[n];
    // The two corners the block lights leave free: north-west and south-east.
    for (const glm::vec2 s : {glm::vec2(-1, 1), glm::vec2(1, -1)}) {
      // Set back from the corner's tip along the road that runs past it, where a car turning
      // tight over the kerb does not meet it.
      const glm::vec2 corner = p + s * (h + glm::vec2(0.9f, kSetBack));
      const float base = _c.GroundHeightAt(corner);
      if (base <= 0.05f || !ClearOfSlots(corner)) continue;  // no raised sidewalk there, or a checkpoint
      if (avenue)
        TrafficLight(corner, -s, base);
      else
        StopSign(corner, -s, base);
    }
  }
}

void CityFurnitureBuilder::TrafficLight(glm::vec2 corner, glm::vec2 toJunction, float base) {
  const glm::vec3 p = At3(corner, base);
  _c.AddBox(p - glm::vec3(0.15f, 0.2f, 0.15f), p + glm::vec3(0.15f, 6.0f, 0.15f), Layers::Props);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Furniture, corner, kPoleGrey);
  Pole(w, p, 0.1f, 6.2f);
  // The arm reaches over the road that runs past the corner; its head faces the cars coming
  // towards the junction on that road, a second head on the pole faces the cross road.
  const float reach = 4.5f * toJunction.x;
  const glm::vec3 a = p + glm::vec3(0, 5.75f, -0.07f), b = p + glm::vec3(reach, 5.95f, 0.07f);
  w.Walls(glm::min(a, b), glm::max(a, b));
  SignalHead(w, p + glm::vec3(reach * 0.92f, 5.2f, 0), {0, 0, -toJunction.y});
  SignalHead(w, p + glm::vec3(0, 3.2f, 0) - glm::vec3(toJunction.x, 0, 0) * 0.28f, {-toJunction.x, 0, 0});
}

void CityFurnitureBuilder::StopSign(glm::vec2 corner, glm::vec2 toJunction, float base) {
  const glm::vec3 p = At3(corner, base);
  _c.AddBox(p - glm::vec3(0.08f, 0.2f, 0.08f), p + glm::vec3(0.08f, 2.6f, 0.08f), Layers::Props);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Furniture, corner, kPoleGrey);
  Pole(w, p, 0.04f, 2.7f);
  const glm::vec3 facing{0, 0, -toJunction.y};
  w.SetColor(kStopRed);
  Plate(w, p + glm::vec3(0, 2.35f, 0) + facing * 0.06f, facing, 0.36f, 8);
}

void CityFurnitureBuilder::AlongSides() {
  std::uint32_t id = 0;
  for (const SidewalkSide& side : _sides) {
    ++id;
    const float length = side.Length();
    if (length < 2 * kClearOfCorner + 4) continue;
    if (side.plaza) Bollards(side);
    if (side.road == RoadKind::Avenue) {
      // Trees in a row, lamps between them, a bench and a bin now and then.
      int k = 0;
      for (float along = kClearOfCorner; along < length - kClearOfCorner; along += kTreePitch, ++k) {
        StreetTree(side, along, id * 64 + std::uint32_t(k));
        const float between = along + kTreePitch * 0.5f;
        if (between >= length - kClearOfCorner) continue;
        if (std::fmod(along - kClearOfCorner, kLampPitch) < 1.0f)
          StreetLight(side, between);
        else if (CityBuildContext::Hash(id, std::uint32_t(k)) < 0.5f)
          BenchAndBin(side, between);
      }
    } else if (side.road == RoadKind::Street && !side.plaza) {
      // Quieter streets: a lamp half way, a parking sign or a bench here and there.
      const float h = CityBuildContext::Hash(id, 31);
      StreetLight(side, length * 0.5f);
      if (h < 0.35f) ParkingSign(side, length * 0.3f);
      if (h > 0.6f) BenchAndBin(side, length * 0.55f);
    }
  }
}

void CityFurnitureBuilder::StreetTree(const SidewalkSide& side, float along, std::uint32_t id) {
  // Far enough in from the kerb that the crown stays clear of a passing car's roof.
  const glm::vec2 at = side.At(along, 1.7f);
  if (!ClearOfSlots(at)) return;
  const glm::vec3 p = At3(at, side.top);
  _c.AddBox(p - glm::vec3(0.25f, 0.2f, 0.25f), p + glm::vec3(0.25f, 3.0f, 0.25f), Layers::Props);
  if (!_c.tiles) return;
  const float g = CityBuildContext::Hash(id, 11), height = 6.0f + 2.0f * CityBuildContext::Hash(id, 13);
  _c.tiles->At(CitySurface::Ground, at, kGrate).Floor(at.x - 0.6f, at.y - 0.6f, at.x + 0.6f, at.y + 0.6f, side.top + 0.01f);
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Furniture, at, kTrunk);
  Pole(w, p, 0.15f, height * 0.5f);
  w.SetColor(Color(0.22f + 0.10f * g, 0.44f + 0.12f * g, 0.17f + 0.04f * g));
  Crown(w, p + glm::vec3(0, height * 0.62f, 0), 1.8f, height * 0.33f);
}

void CityFurnitureBuilder::BenchAndBin(const SidewalkSide& side, float along) {
  // The bench backs onto the lot and faces the road; the bin stands by the kerb.
  const float y = side.top;
  const glm::vec2 seat = side.At(along, _c.city.sidewalkWidth - 0.75f);
  if (!ClearOfSlots(seat)) return;
  glm::vec3 lo, hi;
  SideBox(side, seat, y, y + 0.9f, 1.8f, 0.6f, lo, hi);
  _c.AddBox(lo, hi, Layers::Props);
  const glm::vec2 bin = side.At(along + 1.8f, kFromKerb);
  _c.AddBox(At3(bin, y) - glm::vec3(0.28f, 0.2f, 0.28f), At3(bin, y) + glm::vec3(0.28f, 0.9f, 0.28f), Layers::Props);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Furniture, seat, kBenchWood);
  // Seat and back; the legs are too small to be seen from the road.
  SideBox(side, seat, y + 0.3f, y + 0.48f, 1.8f, 0.48f, lo, hi);
  w.Box(lo, hi);
  SideBox(side, seat - side.outward * 0.24f, y + 0.5f, y + 0.9f, 1.8f, 0.06f, lo, hi);
  w.Box(lo, hi);
  w.SetColor(kBinGreen);
  w.Box(At3(bin, y) - glm::vec3(0.25f, 0, 0.25f), At3(bin, y) + glm::vec3(0.25f, 0.85f, 0.25f));
}

void CityFurnitureBuilder::Bollards(const SidewalkSide& side) {
  // A plaza is kept clear of cars by a row of bollards along its kerb.
  const float length = side.Length();
  for (float along = 2.0f; along < length - 2.0f; along += 3.2f) {
    const glm::vec2 at = side.At(along, kFromKerb);
    if (!ClearOfSlots(at)) continue;
    const glm::vec3 p = At3(at, side.top);
    _c.AddBox(p - glm::vec3(0.12f, 0.2f, 0.12f), p + glm::vec3(0.12f, 0.9f, 0.12f), Layers::Props);
    if (_c.tiles) _c.tiles->At(CitySurface::Furniture, at, kBollard).Walls(p - glm::vec3(0.1f, 0, 0.1f), p + glm::vec3(0.1f, 0.9f, 0.1f));
  }
}

void CityFurnitureBuilder::ParkingSign(const SidewalkSide& side, float along) {
  const glm::vec2 at = side.At(along, kFromKerb);
  if (!ClearOfSlots(at)) return;
  const glm::vec3 p = At3(at, side.top);
  _c.AddBox(p - glm::vec3(0.06f, 0.2f, 0.06f), p + glm::vec3(0.06f, 2.6f, 0.06f), Layers::Props);
  if (!_c.tiles) return;
  engine::MeshWriter& w = _c.tiles->At(CitySurface::Furniture, at, kPoleGrey);
  Pole(w, p, 0.04f, 2.7f);
  // The plate faces the traffic along the side.
  const glm::vec2 d = glm::normalize(side.to - side.from);
  const glm::vec3 facing{d.x, 0, d.y};
  const glm::vec3 centre = p + glm::vec3(0, 2.35f, 0) - At3(side.outward, 0) * 0.05f;
  w.SetColor(kParkingBlue);
  Plate(w, centre + facing * 0.02f, facing, 0.38f, 4);
}

}  // namespace game
