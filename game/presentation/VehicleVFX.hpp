#pragma once
// What any vehicle shows of its driving: tyre smoke or dust per surface, skid
// marks that stay on the road and fade, and sparks where it hits something.
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/foundation/GameRandom.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Collision;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace game {

class VehicleController;
class Wheel;

// Sparks (or dust, or glass) for hits on some layers in a range of speeds (m/s).
struct CollissionParticles {
  engine::Ref<engine::ParticleSystem> Particles;
  std::uint32_t CollisionLayer = 0xFFFFFFFFu;
  float MinMagnitudeCollision = 0;
  float MaxMagnitudeCollision = 1e30f;
  void Visit(engine::Archive& a);
};

class VehicleVFX : public engine::Component {
 public:
  static constexpr float OffsetHitHeightForTrail = 0.05f;

  float MinTimeBetweenCollisions = 0.1f;
  engine::Ref<engine::ParticleSystem> DefaultCollisionParticles;
  std::vector<CollissionParticles> CollisionParticlesList;
  engine::Ref<engine::TrailRenderer> TrailRef;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  VehicleController* Vehicle() const { return vehicle; }
  engine::TrailRenderer* ActiveTrail(const Wheel& wheel) const;
  std::size_t FreeTrailCount() const { return FreeTrails.size(); }
  engine::GameObject* EffectsParent() const { return ParentForEffects.Get(); }
  // The surface effect instance of a template path, made on first use.
  engine::ParticleSystem* SurfaceEffect(const std::string& path);

 protected:
  bool StartVehicle();
  virtual void OnRestore() {}

 private:
  void UpdateWheel(Wheel& wheel, float r);
  void ShowTrail(Wheel& wheel);
  void ReleaseTrail(Wheel& wheel);
  void ReleaseAllTrails();
  engine::Routine ReturnToPool(engine::Ref<engine::TrailRenderer> trail, float after);
  void OnCollision(const engine::Collision& collision, bool stay);

  VehicleController* vehicle = nullptr;
  std::map<const Wheel*, engine::Ref<engine::TrailRenderer>> ActiveTrails;
  std::deque<engine::Ref<engine::TrailRenderer>> FreeTrails;
  engine::Ref<engine::GameObject> ParentForEffects;
  std::map<std::string, engine::Ref<engine::ParticleSystem>> _surfaceEffects;
  double LastCollisionTime = -1e9;
  std::vector<engine::Subscription> _subscriptions;
  std::mt19937 _random = GameRandom::Stream(0x5F0C);
};

}  // namespace game
