#include "game/city/CityTile.hpp"

#include "engine/render/Renderer.hpp"

namespace game {

void CityTile::Submit(engine::Renderer& renderer) {
  // The city is built in world space: the tile object stays at the origin.
  for (const Batch& b : _batches) {
    // Nothing reads a tile's arrays once the GPU holds them (colliders have their own
    // soup and the city is never dented), so the CPU copy goes. The window keeps its
    // one context for the whole run; a new context comes with a new city.
    b.mesh->UploadAndFreeArrays();
    renderer.Submit(*b.mesh, *b.material, glm::mat4(1.0f), 0, b.castShadows);
  }
}

engine::Bounds CityTile::WorldBounds() const {
  engine::Bounds all;
  for (const Batch& b : _batches) all.Encapsulate(b.mesh->GetBounds());
  return all;
}

}  // namespace game
