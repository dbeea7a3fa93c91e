/*
 * Gives each window its own material copies at set-up, then on death swaps one slot for a broken
 * look or hides the renderer, and sets off shards and sound. InitDamageObject has to run before
 * DoDeath, since it alone fills the renderer reference and the material list. Each effect is
 * optional: a missing renderer, particle system or clip skips only its own step.
 */
#include "game/vehicle/GlassDO.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace game {

STREETLINE_COMPONENT(GlassDO);

void GlassDO::Visit(engine::Archive& a) {
  DamageableObject::Visit(a);
  a.Field("BrokenGlassMaterial", BrokenGlassMaterial);
  a.Field("ShardsParticles", ShardsParticles);
  a.Field("GlassMaterialIndex", GlassMaterialIndex);
  a.Field("DestroyClip", DestroyClip);
}

// The guard matters because another pass would append a second set of copies and put the slots out
// of step.
void GlassDO::InitDamageObject() {
  if (IsInited()) return;
  DamageableObject::InitDamageObject();
  if (ShardsParticles) ShardsParticles->GetGameObject()->SetActive(false);
  _renderer = GetComponent<engine::MeshRenderer>();
  if (!_renderer) return;
  // The car's own copies: breaking one window never shows on another car.
  for (const auto& material : _renderer->Materials())
    _materials.push_back(material ? std::make_shared<engine::Material>(*material) : nullptr);
  // Empty slots were kept as null, so GlassMaterialIndex means the same slot here as in the
  // renderer.
  _renderer->SetMaterials(_materials);
  if (GlassMaterialIndex >= 0 && std::size_t(GlassMaterialIndex) < _materials.size())
    _defaultGlassMaterial = _materials[std::size_t(GlassMaterialIndex)];
}

void GlassDO::DoDeath() {
  if (engine::MeshRenderer* renderer = _renderer.Get()) {
    const bool slotExists = GlassMaterialIndex >= 0 && std::size_t(GlassMaterialIndex) < _materials.size();
    // An alpha of 0 or an index outside the list, such as 2 with two materials, hides the whole
    // renderer, other slots included.
    if (BrokenGlassMaterial.a > 0 && slotExists) {
      auto broken = _defaultGlassMaterial ? std::make_shared<engine::Material>(*_defaultGlassMaterial)
                                          : std::make_shared<engine::Material>();
      broken->Albedo = BrokenGlassMaterial;
      broken->Smoothness = 0.2f;  // crazed glass loses its shine
      _materials[std::size_t(GlassMaterialIndex)] = broken;
      renderer->SetMaterials(_materials);
    } else {
      renderer->SetEnabled(false);
    }
  }
  if (engine::ParticleSystem* shards = ShardsParticles.Get()) {
    // Set-up switched this object off, so it is activated before playing.
    shards->GetGameObject()->SetActive(true);
    shards->Play();
  }
  if (auto clip = engine::AudioClip::FromContent(DestroyClip)) {
    auto* source = GetComponent<engine::AudioSource>();
    // Spatial settings go only to a source made here; one already on the object keeps its own.
    if (!source) {
      source = GetGameObject()->AddComponent<engine::AudioSource>();
      source->Voice().SetSpatial(true);
      source->Voice().SetDistances(4, 120);
    }
    source->PlayOneShot(clip);
  }
}

}  // namespace game
