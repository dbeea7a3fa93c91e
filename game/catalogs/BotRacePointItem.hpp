#pragma once
#include <vector>

#include "game/catalogs/BotRaceEnemyItem.hpp"
#include "game/catalogs/RewardingItem.hpp"

namespace game {

// A race against bots: laps and the prize; its opponents are the enemy rows naming it.
class BotRacePointItem : public RewardingItem {
 public:
  std::int32_t Laps = 0;

  void Visit(engine::Archive& a) override {
    RewardingItem::Visit(a);
    a.Field("laps", Laps);
  }

  // Read from the enemy catalog each time, in row order.
  std::vector<const BotRaceEnemyItem*> Enemies() const;
};

}  // namespace game
