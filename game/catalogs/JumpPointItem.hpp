#pragma once
#include "game/catalogs/RewardingItem.hpp"

namespace game {

// A jump ramp: the jump length to reach and what it pays.
class JumpPointItem : public RewardingItem {
 public:
  std::int32_t DistanceM = 0;

  void Visit(engine::Archive& a) override {
    RewardingItem::Visit(a);
    a.Field("distance_m", DistanceM);
  }
};

}  // namespace game
