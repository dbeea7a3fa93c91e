#pragma once
#include "game/catalogs/RewardingItem.hpp"

namespace game {

// A race against the clock: laps, seconds allowed and the prize.
class TimeRacePointItem : public RewardingItem {
 public:
  std::int32_t Laps = 0;
  std::int32_t Time = 0;

  void Visit(engine::Archive& a) override {
    RewardingItem::Visit(a);
    a.Field("laps", Laps);
    a.Field("time", Time);
  }
};

}  // namespace game
