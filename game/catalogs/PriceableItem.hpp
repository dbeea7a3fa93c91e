#pragma once
#include "game/catalogs/Item.hpp"
#include "game/catalogs/PriceType.hpp"

namespace game {

// A record with a price: usable wherever a price is expected.
class PriceableItem : public Item {
 public:
  game::PriceType PriceType = game::PriceType::None;
  // The amount for soft and hard prices.
  std::int32_t PriceValue = 0;

  void Visit(engine::Archive& a) override {
    Item::Visit(a);
    a.Field("price_type", PriceType);
    a.Field("price_value", PriceValue);
  }
};

}  // namespace game
