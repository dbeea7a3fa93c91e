#pragma once
#include "game/catalogs/RewardingItem.hpp"

namespace game {

// A reward that code or other records grant by id (1 soft for an ad, 2 hard for an ad,
// 3 for rating the game, then one per car purchase).
class RewardItem : public RewardingItem {
 public:
  std::string Name;

  void Visit(engine::Archive& a) override {
    RewardingItem::Visit(a);
    a.Field("name", Name);
  }
};

}  // namespace game
