#pragma once
// A volume on the road where AI drivers may fire their nitro, with a chance.
#include "engine/core/Component.hpp"

namespace game {

class AITrigger : public engine::Component {
 public:
  float BoostProbability = 0;  // 0..1
  bool Boost() const { return BoostProbability > 0; }
  void Visit(engine::Archive& a) override;
};

}  // namespace game
