#pragma once
#include "game/catalogs/Item.hpp"
#include "game/catalogs/ItemType.hpp"

namespace game {

// A record that pays something: usable wherever a reward is expected.
class RewardingItem : public Item {
 public:
  game::ItemType ItemType = game::ItemType::None;
  // The currency type number for a currency, the car id for a car.
  std::int32_t ItemId = 0;
  std::int32_t ItemsCount = 0;

  void Visit(engine::Archive& a) override {
    Item::Visit(a);
    a.Field("item_type", ItemType);
    a.Field("item_id", ItemId);
    a.Field("items_count", ItemsCount);
  }
};

}  // namespace game
