/*
 * Gathers the city's collision shapes by tile and layer, for the assembling step to turn into
 * colliders. A shape goes whole to the tile of its centre, even when it reaches over the edge.
 * Ground is merged into its soup at once, while boxes stay a list until assembly.
 */
#include "game/city/CityBuildContext.hpp"

#include <algorithm>

#include "game/foundation/Layers.hpp"

namespace game {

void CityGroundSoup::AddBox(const glm::vec3& lo, const glm::vec3& hi) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  // Bits 0, 1 and 2 of k pick hi for x, y and z, so corner 5 is (hi.x, lo.y, hi.z); kFaces relies
  // on this numbering.
  for (int k = 0; k < 8; ++k) vertices.push_back({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
  static constexpr std::uint32_t kFaces[] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                             2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
  for (std::uint32_t index : kFaces) indices.push_back(base + index);
}

void CityGroundSoup::AddRect(const Rect& r, float y) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  // This corner order makes both triangles face up.
  vertices.insert(vertices.end(), {{r.minX, y, r.maxZ}, {r.maxX, y, r.maxZ}, {r.maxX, y, r.minZ}, {r.minX, y, r.minZ}});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The layout is kept by reference and must outlive the context.
CityBuildContext::CityBuildContext(const CityLayout& layout, float tileSize, bool render)
    : city(layout), keepOut(layout), grid(layout.size * 0.5f, tileSize) {
  if (render) tiles.emplace(layout.size * 0.5f, tileSize);
}

float CityBuildContext::GroundHeightAt(glm::vec2 p) const {
  float height = kBaseGroundHeight;
  for (const GroundPatch& g : city.ground)
    if (g.rect.Contains(p)) height = std::max(height, g.height);
  return height;
}

void CityBuildContext::AddGround(const Rect& r, float y, int layer) {
  ground[{grid.IndexAt(r.Center()), layer}].AddRect(r, y);
}

void CityBuildContext::AddBox(const glm::vec3& min, const glm::vec3& max, int layer) {
  boxes.push_back({grid.IndexAt({(min.x + max.x) * 0.5f, (min.z + max.z) * 0.5f}), {min, max, layer}});
}

float CityBuildContext::Hash(std::uint32_t index, std::uint32_t salt) {
  std::uint32_t h = index * 2654435761u ^ salt * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // The low 16 bits give 0 to 1 with both ends included, so a result scaled to an array size can
  // land one past the end.
  return float(h & 0xFFFFu) / 65535.0f;
}

int CityBuildContext::LayerOf(SurfaceKind surface) {
  switch (surface) {
    case SurfaceKind::Asphalt: return Layers::Asphalt;
    case SurfaceKind::Grass: return Layers::Grass;
    case SurfaceKind::Dirt: return Layers::Dirt;
    case SurfaceKind::Sand: return Layers::Sand;
    case SurfaceKind::Sidewalk:
    case SurfaceKind::Plaza: return Layers::Sidewalk;
  }
  return Layers::Default;
}

}  // namespace game
