#pragma once
#include "game/catalogs/RewardingItem.hpp"

namespace game {

// A speed trap: the speed to reach and what it pays.
class SpeedPointItem : public RewardingItem {
 public:
  std::int32_t SpeedKph = 0;

  void Visit(engine::Archive& a) override {
    RewardingItem::Visit(a);
    a.Field("speed_kph", SpeedKph);
  }
};

}  // namespace game
