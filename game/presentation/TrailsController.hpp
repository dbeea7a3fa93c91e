#pragma once
// Speed streaks: wind and headlight trails and the nitro glow switch on
// above their speeds.
#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine {
class ParticleSystem;
}

namespace game {

class CarController;

class TrailsController : public engine::Component {
 public:
  float _windTrailSpeed = 120;  // km/h
  std::vector<engine::Ref<engine::ParticleSystem>> _windTrail;
  float _headlightTrailSpeed = 150;
  std::vector<engine::Ref<engine::ParticleSystem>> _headlightTrail;
  float _boostSpeed = 100;
  engine::Ref<engine::ParticleSystem> _boostParticle;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;

 private:
  CarController* _carController = nullptr;
};

}  // namespace game
