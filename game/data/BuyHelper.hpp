#pragma once
// Paying a price: in soft or hard currency, by watching a rewarded ad, or by rating the game.
#include <functional>
#include <map>

#include "game/catalogs/CurrencyType.hpp"
#include "game/data/IPriceable.hpp"

namespace game {

class BuyHelper {
 public:
  // Runs `successCallback` (may be empty) once the price is paid. Not enough
  // currency opens the bank on that currency's tab instead; an ad price pays
  // later, when the ad reports its reward.
  static void TryBuy(const CommonPrice& price, const std::function<void()>& successCallback);
  template <IPriceable P>
  static void TryBuy(const P& priceable, const std::function<void()>& successCallback) {
    TryBuy(CommonPrice::From(priceable), successCallback);
  }

  // The currency that pays each currency price type.
  static const std::map<PriceType, CurrencyType>& TypesAssociations();
};

}  // namespace game
