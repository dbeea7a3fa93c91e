/*
 * Adds a mesh renderer to the object once, in Awake, so the fields must hold their values by then;
 * nothing here passes later changes on to the mesh or the material.
 */
#include "game/presentation/BoxLook.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFactory.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game {

STREETLINE_COMPONENT(BoxLook);

void BoxLook::Visit(engine::Archive& a) {
  a.Field("_color", _color);
  a.Field("_size", _size);
  a.Field("_intensity", _intensity);
}

void BoxLook::Awake() {
  auto* renderer = GetGameObject()->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(engine::MeshFactory::Box(_size));
  auto material = engine::Material::Colored(_color);
  // Above zero the box is unlit, emits its own colour and casts no shadow.
  if (_intensity > 0) {
    material->Mode = engine::Shading::Unlit;
    material->Emission = _color;
    material->EmissionIntensity = _intensity;
  }
  renderer->SetMaterial(material);
  renderer->SetCastShadows(_intensity <= 0);
}

}  // namespace game
