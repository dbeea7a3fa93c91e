#pragma once
// Draws a mesh with one material per submesh at its object's transform.
#include <memory>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderable.hpp"

namespace engine {

class MeshRenderer : public Renderable {
 public:
  void Visit(Archive& a) override;

  void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
  const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
  void SetMaterial(std::shared_ptr<Material> material) { _materials = {std::move(material)}; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { _materials = std::move(materials); }
  const std::vector<std::shared_ptr<Material>>& Materials() const { return _materials; }

  bool CastShadows() const { return _castShadows; }
  void SetCastShadows(bool on) { _castShadows = on; }
  // A static renderer is merged into its scene's batches and must not move after.
  void SetStatic(bool on);

  void Submit(Renderer& renderer) override;
  Bounds WorldBounds() const override;
  bool IsStatic() const override { return _static; }

 private:
  std::shared_ptr<Mesh> _mesh;
  std::vector<std::shared_ptr<Material>> _materials;
  bool _castShadows = true;
  bool _static = false;
};

}  // namespace engine
