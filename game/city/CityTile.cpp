#include "game/city/CityTile.hpp"

#include "engine/render/Renderer.hpp"

namespace game {

void CityTile::Submit(engine::Renderer& renderer) {
  // The city is built in world space: the tile object stays at the origin.
  for (const Batch& b : _batches) renderer.Submit(*b.mesh, *b.material, glm::mat4(1.0f), 0, b.castShadows);
}

engine::Bounds CityTile::WorldBounds() const {
  engine::Bounds all;
  for (const Batch& b : _batches) all.Encapsulate(b.mesh->GetBounds());
  return all;
}

}  // namespace game
