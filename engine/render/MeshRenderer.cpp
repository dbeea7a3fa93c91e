/*
 * Submits each submesh of a mesh with its material at the object's transform, and gives the mesh's
 * bounds in world space.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

STREETLINE_COMPONENT(MeshRenderer);

// Mesh and materials are not passed to the archive, just the two flags.
void MeshRenderer::Visit(Archive& a) {
  a.Field("_castShadows", _castShadows);
  a.Field("_static", _static);
}

void MeshRenderer::SetStatic(bool on) {
  if (on == _static) return;
  _static = on;
  // The flag is already updated when the render world is told.
  if (IsActiveAndEnabled()) RenderWorld::Of(*GetGameObject()->GetScene()).StaticChanged();
}

void MeshRenderer::Submit(Renderer& renderer) {
  if (!_mesh || _materials.empty()) return;
  const glm::mat4 model = GetTransform().LocalToWorldMatrix();
  // Extra submeshes reuse the last material.
  for (std::size_t i = 0; i < _mesh->SubmeshCount(); ++i) {
    // With two materials, submeshes 0, 1 and 2 take entries 0, 1 and 1. A null entry leaves its
    // submesh undrawn.
    const auto& material = _materials[std::min(i, _materials.size() - 1)];
    if (material) renderer.Submit(*_mesh, *material, model, i, _castShadows);
  }
}

Bounds MeshRenderer::WorldBounds() const {
  if (!_mesh) return {};
  return _mesh->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

}  // namespace engine
