#include "game/city/CityFurnitureBuilder.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include "game/city/CityFurnitureMeshes.hpp"
#include "game/city/CityGroundBuilder.hpp"
#include "game/foundation/Layers.hpp"

namespace game {
namespace {

constexpr engine::Color kGrate{0.25f, 0.24f, 0.22f};
// Spacing along an avenue's sidewalk: a tree, then a lamp half way to the next tree.
constexpr float kTreePitch = 24.0f;
constexpr float kLampPitch = 48.0f;
constexpr float kClearOfCorner = 9.0f;
constexpr float kSetBack = 4.0f;
// Poles stand this far in from the kerb, trees further: a car pushed up onto the
// kerb, its wheels on the line, still passes them.
constexpr float kFromKerb = 1.6f;
constexpr float kTreeFromKerb = 2.2f;
// A block's corner light stands this far back from the cross street's kerb, where a car
// cutting the corner does not reach.
constexpr float kCornerLightBack = 2.6f;

glm::vec3 At3(glm::vec2 p, float y) { return {p.x, y, p.y}; }

// A box `along` long by `across` wide, lined up with the side, its base centred at `p`.
void SideBox(const SidewalkSide& side, glm::vec2 p, float y0, float y1, float along, float across, glm::vec3& lo,
             glm::vec3& hi) {
  const bool alongX = std::abs(side.outward.y) > 0.5f;
  const glm::vec2 half = alongX ? glm::vec2(along, across) * 0.5f : glm::vec2(across, along) * 0.5f;
  lo = {p.x - half.x, y0, p.y - half.y};
  hi = {p.x + half.x, y1, p.y + half.y};
}

}  // namespace

void CityFurnitureBuilder::Place(const engine::Mesh& kind, glm::vec2 at, float y, glm::vec2 facing, glm::vec3 scale,
                                 engine::Color tint) {
  // The piece's +Z turned to `facing`, its +X to the right of that.
  const glm::vec3 forward{facing.x, 0, facing.y}, right{facing.y, 0, -facing.x};
  const glm::mat4 pose(glm::vec4(right * scale.x, 0), glm::vec4(0, scale.y, 0, 0), glm::vec4(forward * scale.z, 0),
                 glm::vec4(At3(at, y), 1));
  _c.tiles->At(CitySurface::Furniture, at).Target().Append(kind, pose, tint, 0);
}

void CityFurnitureBuilder::PostCollider(glm::vec2 at, float y, float half, float height) {
  // From a little below the sidewalk, so a wheel on the kerb meets it too.
  _c.AddBox(At3(at, y) - glm::vec3(half, 0.2f, half), At3(at, y) + glm::vec3(half, height, half), Layers::Props);
}

bool CityFurnitureBuilder::Clear(glm::vec2 at, float radius) const { return !_c.keepOut.Blocks(at, radius); }

float SidewalkSide::Length() const { return glm::length(to - from); }

glm::vec2 SidewalkSide::At(float along, float fromKerb) const {
  return from + glm::normalize(to - from) * along - outward * fromKerb;
}

float SidewalkSide::YawToRoad() const { return glm::degrees(std::atan2(outward.x, outward.y)); }

CityFurnitureBuilder::CityFurnitureBuilder(CityBuildContext& context)
    : _c(context),
      _meshes(context.tiles ? std::make_unique<const CityFurnitureMeshes>() : nullptr),
      _junctions(CityGroundBuilder::JunctionHalfSizes(context.city)),
      _sides(Sides(context.city)) {}

CityFurnitureBuilder::~CityFurnitureBuilder() = default;

std::vector<SidewalkSide> CityFurnitureBuilder::Sides(const CityLayout& city) {
  const std::vector<glm::vec2> junctions = CityGroundBuilder::JunctionHalfSizes(city);
  std::vector<std::pair<Rect, RoadKind>> carriageways;
  for (const RoadEdge& e : city.edges)
    if (e.kind != RoadKind::Street) carriageways.emplace_back(CityGroundBuilder::Carriageway(city, e, junctions), e.kind);
  std::vector<SidewalkSide> sides;
  for (const GroundPatch& g : city.ground) {
    if (g.surface != SurfaceKind::Sidewalk) continue;
    const Rect& r = g.rect;
    const SidewalkSide four[] = {{{r.minX, r.minZ}, {r.maxX, r.minZ}, {0, -1}},
                                 {{r.minX, r.maxZ}, {r.maxX, r.maxZ}, {0, 1}},
                                 {{r.minX, r.minZ}, {r.minX, r.maxZ}, {-1, 0}},
                                 {{r.maxX, r.minZ}, {r.maxX, r.maxZ}, {1, 0}}};
    for (SidewalkSide side : four) {
      side.top = g.height;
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
    StreetLight(side, block % 2 == 0 ? kCornerLightBack : side.Length() - kCornerLightBack);
  }
}

void CityFurnitureBuilder::StreetLight(const SidewalkSide& side, float along) {
  const glm::vec2 at = side.At(along, kFromKerb);
  if (!Clear(at, 0.12f)) return;
  PostCollider(at, side.top, 0.12f, 7.0f);
  if (_c.tiles) Place(_meshes->streetLight, at, side.top, side.outward);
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
      const glm::vec2 corner = p + s * (h + glm::vec2(kFromKerb, kSetBack));
      const float base = _c.GroundHeightAt(corner);
      if (base <= 0.05f || !Clear(corner, 0.15f)) continue;  // no raised sidewalk there, or a driving line
      if (avenue)
        TrafficLight(corner, -s, base);
      else
        StopSign(corner, -s, base);
    }
  }
}

void CityFurnitureBuilder::TrafficLight(glm::vec2 corner, glm::vec2 toJunction, float base) {
  PostCollider(corner, base, 0.15f, 6.0f);
  // Both corners' lights are the same piece, the south-east one turned round.
  if (_c.tiles) Place(_meshes->trafficLight, corner, base, {0, -toJunction.y});
}

void CityFurnitureBuilder::StopSign(glm::vec2 corner, glm::vec2 toJunction, float base) {
  PostCollider(corner, base, 0.08f, 2.6f);
  if (_c.tiles) Place(_meshes->stopSign, corner, base, {0, -toJunction.y});
}

void CityFurnitureBuilder::AlongSides() {
  std::uint32_t id = 0;
  for (const SidewalkSide& side : _sides) {
    ++id;
    const float length = side.Length();
    if (length < 2 * kClearOfCorner + 4) continue;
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
    } else if (side.road == RoadKind::Street) {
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
  const glm::vec2 at = side.At(along, kTreeFromKerb);
  if (!Clear(at, 0.25f)) return;
  PostCollider(at, side.top, 0.25f, 3.0f);
  if (!_c.tiles) return;
  const float g = CityBuildContext::Hash(id, 11), height = 6.0f + 2.0f * CityBuildContext::Hash(id, 13);
  _c.tiles->At(CitySurface::Ground, at, kGrate).Floor(at.x - 0.6f, at.y - 0.6f, at.x + 0.6f, at.y + 0.6f, side.top + 0.01f);
  Place(_meshes->trunk, at, side.top, {0, 1}, {1, height, 1});
  Place(_meshes->crown, at, side.top + height * 0.62f, {0, 1}, {1.8f, height * 0.33f, 1.8f},
        {0.22f + 0.10f * g, 0.44f + 0.12f * g, 0.17f + 0.04f * g});
}

void CityFurnitureBuilder::BenchAndBin(const SidewalkSide& side, float along) {
  // The bench backs onto the lot and faces the road, the bin beside it.
  const float y = side.top;
  const glm::vec2 seat = side.At(along, _c.city.sidewalkWidth - 0.75f);
  const glm::vec2 bin = side.At(along + 1.5f, _c.city.sidewalkWidth - 0.6f);
  if (!Clear(seat, 0.9f) || !Clear(bin, 0.28f)) return;
  glm::vec3 lo, hi;
  SideBox(side, seat, y, y + 0.9f, 1.8f, 0.6f, lo, hi);
  _c.AddBox(lo, hi, Layers::Props);
  PostCollider(bin, y, 0.28f, 0.9f);
  if (!_c.tiles) return;
  Place(_meshes->bench, seat, y, side.outward);
  Place(_meshes->bin, bin, y, side.outward);
}

void CityFurnitureBuilder::ParkingSign(const SidewalkSide& side, float along) {
  const glm::vec2 at = side.At(along, kFromKerb);
  if (!Clear(at, 0.06f)) return;
  PostCollider(at, side.top, 0.06f, 2.6f);
  // The plate faces the traffic along the side.
  if (_c.tiles) Place(_meshes->parkingSign, at, side.top, glm::normalize(side.to - side.from));
}

}  // namespace game
