#pragma once
// Water and the world's edge: any car that enters is faded out and put back
// by its resetter.
#include "engine/core/Component.hpp"

namespace game {

class DeathZoneTrigger : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
