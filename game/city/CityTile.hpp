#pragma once
// One square of the city as drawn: a few large static meshes, one per
// material. The renderer culls each against the camera.
#include <memory>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderable.hpp"
#include "game/city/CityMaterials.hpp"

namespace game {

class CityTile : public engine::Renderable {
 public:
  struct Batch {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    bool castShadows = true;
    CitySurface surface = CitySurface::Structure;
  };

  void AddBatch(Batch batch) { _batches.push_back(std::move(batch)); }
  const std::vector<Batch>& Batches() const { return _batches; }
  void Submit(engine::Renderer& renderer) override;
  engine::Bounds WorldBounds() const override;

 private:
  std::vector<Batch> _batches;
};

}  // namespace game
