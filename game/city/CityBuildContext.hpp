#pragma once
// What the city's builders share while they run: the layout, the render tiles
// and the collision shapes gathered per tile and layer.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/city/CityKeepOut.hpp"
#include "game/city/CityLayout.hpp"
#include "game/city/CityTiles.hpp"

namespace game {

// Triangles of one layer in one tile, for a static mesh collider.
struct CityGroundSoup {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  void AddRect(const Rect& r, float y);
  // The six faces of an axis-aligned box.
  void AddBox(const glm::vec3& min, const glm::vec3& max);
};

struct CityBox {
  glm::vec3 min, max;
  int layer = 0;
};

struct CityBuildContext {
  CityBuildContext(const CityLayout& layout, float tileSize, bool render);

  const CityLayout& city;
  const CityKeepOut keepOut;
  // Render geometry; empty when building for a headless run.
  std::optional<CityTiles> tiles;
  CityTiles grid;  // tile indices for the colliders (same tiling)
  std::map<std::pair<int, int>, CityGroundSoup> ground;  // (tile, layer)
  std::vector<std::pair<int, CityBox>> boxes;          // (tile, box)

  // Height of the walkable top at a point: the highest ground patch there, else the base ground.
  float GroundHeightAt(glm::vec2 p) const;
  // The ground under roads, blocks and strips outside every patch.
  static constexpr float kBaseGroundHeight = -0.05f;

  void AddGround(const Rect& r, float y, int layer);
  void AddBox(const glm::vec3& min, const glm::vec3& max, int layer);
  // The layer a ground surface is driven on.
  static int LayerOf(SurfaceKind surface);
  // 0..1 from an index and a salt, the same every run: variety that needs no random stream.
  static float Hash(std::uint32_t index, std::uint32_t salt);
};

}  // namespace game
