#pragma once
// A car's own effects on top of the vehicle's: exhaust puffs under load,
// nitro flames, backfire flashes, and engine smoke that thickens as the
// engine is damaged and clears at a repair.
#include <vector>

#include "game/presentation/VehicleVFX.hpp"

namespace game {

class CarController;

class CarVFX : public VehicleVFX {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> ExhaustParticles, BackFireParticles, BoostParticles;
  engine::Ref<engine::ParticleSystem> EngineHealth75Particles, EngineHealth50Particles, EngineHealth25Particles;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;

  // The engine's health changed to `healthPercent` (0..1).
  void OnEngineHealth(float healthPercent);

 protected:
  void OnRestore() override;

 private:
  void OnBackFire();

  CarController* _car = nullptr;
  std::vector<engine::Subscription> _carSubscriptions;
};

}  // namespace game
