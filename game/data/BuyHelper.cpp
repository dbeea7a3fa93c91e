/*
 * Picks the way to pay by the price's type and runs the success callback when payment succeeds.
 * Currency prices are settled at once through CurrenciesHelper, while ads, links and the bank
 * window go through EconomyServices.
 */
#include "game/data/BuyHelper.hpp"

#include "engine/core/Log.hpp"
#include "game/data/CurrenciesHelper.hpp"
#include "game/data/EconomyServices.hpp"
#include "game/data/EnumText.hpp"
#include "game/data/UserData.hpp"

namespace game {
namespace {

// Calling an empty std::function throws, so an absent callback is skipped here.
void Call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

const std::map<PriceType, CurrencyType>& BuyHelper::TypesAssociations() {
  static const std::map<PriceType, CurrencyType> _typesAssociations{
      {PriceType::Soft, CurrencyType::Soft},
      {PriceType::Hard, CurrencyType::Hard},
  };
  return _typesAssociations;
}

void BuyHelper::TryBuy(const CommonPrice& price, const std::function<void()>& successCallback) {
  switch (price.PriceType) {
    case PriceType::Soft:
    case PriceType::Hard: {
      // at() throws for a missing key, so a price type added to these case labels also needs an
      // entry in TypesAssociations().
      const CurrencyType currency = TypesAssociations().at(price.PriceType);
      if (CurrenciesHelper::TrySpend(currency, price.PriceValue)) Call(successCallback);
      else EconomyServices::OpenBank(currency);
      return;
    }
    case PriceType::Ads:
      // The callback is passed on unwrapped and may be empty; the second argument means that
      // nobody is told about a failed ad.
      EconomyServices::ShowRewarded(successCallback, {});
      return;
    case PriceType::RateUs: {
      const std::string url = EconomyServices::RateUsUrl();
      if (!url.empty()) EconomyServices::OpenUrl(url);
      // Set before the callback runs, so the callback already sees the game as rated. An empty URL
      // skips only the opening of the page.
      UserData::Instance().WasRated().SetValue(true);
      Call(successCallback);
      return;
    }
    default:
      engine::log::Error("[BuyHelper::Buy] Handler for type {0} not defined!", EnumText(price.PriceType));
  }
}

}  // namespace game
