/*
 * Sorts geometry into a square grid by position; At() makes a tile's mesh and writer for a surface
 * on first use, and Take() moves the filled meshes out.
 */
#include "game/city/CityTiles.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace game {

CityTiles::CityTiles(float extent, float tileSize)
    : _extent(extent), _tileSize(tileSize), _columns(std::max(1, int(std::ceil(2 * extent / tileSize)))) {
  _tiles.resize(std::size_t(_columns * _columns));
}

int CityTiles::IndexAt(glm::vec2 where) const {
  // With an extent of 1000 and 250 m tiles there are 8 columns: 300 falls in column 5, and 1000
  // would give 8 and is clamped to 7.
  auto cell = [&](float v) { return std::clamp(int(std::floor((v + _extent) / _tileSize)), 0, _columns - 1); };
  return cell(where.y) * _columns + cell(where.x);
}

std::string CityTiles::Name(int tile) const { return fmt::format("Tile_{0}_{1}", tile % _columns, tile / _columns); }

engine::MeshWriter& CityTiles::At(CitySurface surface, glm::vec2 where, engine::Color color) {
  Slot& slot = _tiles[std::size_t(IndexAt(where))][std::size_t(surface)];
  if (!slot.writer) {
    slot.mesh = std::make_shared<engine::Mesh>();
    slot.writer = std::make_unique<engine::MeshWriter>(*slot.mesh);
  }
  // The writer is shared, so this also recolours what an earlier caller draws next through a kept
  // reference.
  slot.writer->SetColor(color);
  return *slot.writer;
}

std::vector<std::pair<CitySurface, std::shared_ptr<engine::Mesh>>> CityTiles::Take(int tile) {
  std::vector<std::pair<CitySurface, std::shared_ptr<engine::Mesh>>> out;
  auto& slots = _tiles[std::size_t(tile)];
  for (int s = 0; s < kCitySurfaceCount; ++s) {
    Slot& slot = slots[std::size_t(s)];
    if (slot.mesh && !slot.mesh->Indices().empty()) out.emplace_back(CitySurface(s), std::move(slot.mesh));
    // Emptying the slot makes a later At() start a fresh mesh; references from earlier At() calls
    // end here.
    slot.writer.reset();
    slot.mesh.reset();
  }
  return out;
}

}  // namespace game
