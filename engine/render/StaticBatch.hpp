#pragma once
// Merges meshes that never move into a few big meshes: one per material look
// (colours are baked into vertex colours, so differently coloured buildings
// share one) and per square cell of the ground, so frustum culling still works
// on whole blocks. Transparent surfaces are kept apart: they need sorting.
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class Renderer;

class StaticBatch {
 public:
  explicit StaticBatch(float cellSize = 80.0f) : _cellSize(cellSize > 1.0f ? cellSize : 1.0f) {}

  void Add(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material, const glm::mat4& model,
           std::size_t submesh = 0, bool castShadows = true);
  // Merges everything added since the last Build or Clear and uploads the
  // merged meshes, keeping no CPU copy of them. Needs a current context.
  void Build();
  // The context that held the merged meshes is gone: Clear, Add and Build again.
  bool NeedsRebuild() const;
  void Clear();

  void Submit(Renderer& renderer) const;
  std::size_t BatchCount() const { return _batches.size() + _loose.size(); }

 private:
  struct Entry {
    std::shared_ptr<const Mesh> MeshData;
    std::shared_ptr<const Material> Surface;
    glm::mat4 Model;
    std::size_t Submesh;
    bool CastShadows;
  };
  struct Batch {
    std::shared_ptr<Mesh> MeshData;
    std::shared_ptr<Material> Surface;
    bool CastShadows;
  };

  float _cellSize;
  std::vector<Entry> _pending;
  std::vector<Batch> _batches;
  std::vector<Entry> _loose;  // transparent
};

}  // namespace engine
