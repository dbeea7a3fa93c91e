#pragma once
#include <map>

#include "game/catalogs/CarCustomizationItem.hpp"
#include "game/catalogs/CarNitroItem.hpp"
#include "game/catalogs/CarParametersItem.hpp"
#include "game/catalogs/CarUpgradeItem.hpp"
#include "game/catalogs/PriceableItem.hpp"
#include "game/catalogs/RewardItem.hpp"

namespace game {

// A car of the shop; its price and the reward that grants it when bought.
class CarItem : public PriceableItem {
 public:
  std::int32_t RewardId = 0;
  // Sold only through the offer window, not listed in the lobby until owned.
  bool IsOffer = false;
  std::int32_t Order = 0;
  bool Enabled = false;

  // Links made by Init.
  std::map<std::int32_t, const CarUpgradeItem*> Upgrades;
  const CarParametersItem* Parameters = nullptr;
  const CarNitroItem* Nitro = nullptr;
  const CarCustomizationItem* Customization = nullptr;
  const RewardItem* Reward = nullptr;

  void Visit(engine::Archive& a) override {
    PriceableItem::Visit(a);
    a.Field("reward_id", RewardId);
    a.Field("is_offer", IsOffer);
    a.Field("order", Order);
    a.Field("enabled", Enabled);
  }

  bool Init(std::string& error) override;
};

}  // namespace game
