#pragma once
// Gathers the city's geometry into one mesh per surface per square tile, so
// the whole city is a few hundred large static meshes that the renderer culls
// tile by tile.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Mesh.hpp"
#include "game/city/CityMaterials.hpp"
#include "engine/render/MeshWriter.hpp"

namespace game {

class CityTiles {
 public:
  // Tiles of `tileSize` metres covering the square [-extent, extent] on X and Z.
  CityTiles(float extent, float tileSize);

  int Columns() const { return _columns; }
  int Count() const { return _columns * _columns; }
  // The tile holding a point (points outside go to the nearest edge tile).
  int IndexAt(glm::vec2 where) const;
  std::string Name(int tile) const;

  // A writer into the mesh of this surface in the tile holding `where`, set to `color`.
  engine::MeshWriter& At(CitySurface surface, glm::vec2 where, engine::Color color = engine::Color::White());

  // The tile's non-empty meshes by surface, handed over.
  std::vector<std::pair<CitySurface, std::shared_ptr<engine::Mesh>>> Take(int tile);

 private:
  struct Slot {
    std::shared_ptr<engine::Mesh> mesh;
    std::unique_ptr<engine::MeshWriter> writer;
  };
  float _extent, _tileSize;
  int _columns;
  std::vector<std::array<Slot, kCitySurfaceCount>> _tiles;
};

}  // namespace game
