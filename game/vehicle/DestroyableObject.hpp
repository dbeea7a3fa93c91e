#pragma once
// Breakable street furniture (fences, boxes, signs, benches, lamps): intact
// until a fast car reaches it, then its broken version shows, it stops
// blocking, and after a while it is gone for good.
#include "engine/core/GameObject.hpp"

namespace engine {
class Collider;
}

namespace game {

class DestroyableObject : public engine::Component {
 public:
  static constexpr float HideDelay = 10.0f;

  engine::Ref<engine::GameObject> _wholeObject;
  engine::Ref<engine::GameObject> _destroyedObject;
  engine::Ref<engine::Collider> _collider;
  float _speedToDestroy = 5;  // m/s

  void Visit(engine::Archive& a) override;
  void Start() override;

  float SpeedToDestroy() const { return _speedToDestroy; }
  bool IsDestroyed() const { return _isDestroyed; }
  // The car passes through (a fast car is about to hit) or is stopped again.
  void EnableTrigger();
  void DisableTrigger();
  void Destroy();

 private:
  bool _isDestroyed = false;
};

}  // namespace game
