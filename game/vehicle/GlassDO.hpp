#pragma once
// A window that shatters: its glass material slot turns to the broken look
// (or the glass vanishes), shards fly and the break sounds once. A repair
// mends its health only; the broken look stays until the car is rebuilt.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "game/vehicle/DamageableObject.hpp"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace game {

class GlassDO : public DamageableObject {
 public:
  // The broken look: a frosted copy of the glass in this colour; alpha 0 for none.
  engine::Color BrokenGlassMaterial{0, 0, 0, 0};
  engine::Ref<engine::ParticleSystem> ShardsParticles;
  int GlassMaterialIndex = 0;
  std::string DestroyClip;

  void Visit(engine::Archive& a) override;
  void InitDamageObject() override;
  void DoDeath() override;

  engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
  const std::shared_ptr<engine::Material>& DefaultGlassMaterial() const { return _defaultGlassMaterial; }

 private:
  engine::Ref<engine::MeshRenderer> _renderer;
  std::vector<std::shared_ptr<engine::Material>> _materials;
  std::shared_ptr<engine::Material> _defaultGlassMaterial;
};

}  // namespace game
