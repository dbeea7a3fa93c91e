/*
 * Answers questions about cars straight from the catalog, the user data and the localized texts,
 * and keeps no state of its own. Ownership is decided in IsOwned alone, which is also handed to
 * the catalog as the filter behind both id lists. A purchase goes through BuyHelper and ends with
 * the car's reward being added and then the caller's callback.
 */
#include "game/screens/lobby/CarShop.hpp"

#include <fmt/format.h>

#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/BuyHelper.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/UserData.hpp"
#include "game/localization/LocalizationController.hpp"

namespace game {
namespace {

std::vector<std::int32_t> Ids(const std::vector<const CarItem*>& cars) {
  std::vector<std::int32_t> ids;
  ids.reserve(cars.size());
  for (const CarItem* car : cars) ids.push_back(car->Id);
  return ids;
}

}  // namespace

// Until the user data is initialized, no car counts as owned.
bool CarShop::IsOwned(std::int32_t carId) {
  UserData& user = UserData::Instance();
  return user.IsInitialized() && user.PurchasedCars().Get(carId);
}

std::vector<std::int32_t> CarShop::LobbyCarIds() {
  return Ids(GameCatalogs::Instance().Car().GetAvailableLobbyCars(&CarShop::IsOwned));
}

std::vector<std::int32_t> CarShop::OfferCarIds() {
  return Ids(GameCatalogs::Instance().Car().GetAvailableOfferCars(&CarShop::IsOwned));
}

namespace {
// The key is checked first so that a missing text yields an empty string rather than whatever Get
// returns for an unknown key.
std::string TextOrNothing(const std::string& key) {
  return LocalizationController::KeysValues().contains(key) ? LocalizationController::Get(key) : std::string();
}
}  // namespace

std::string CarShop::NameText(std::int32_t carId) { return TextOrNothing(fmt::format("car.name.{0}", carId)); }
std::string CarShop::ClassText(std::int32_t carId) { return TextOrNothing(fmt::format("car.class.{0}", carId)); }

const CarItem* CarShop::Find(std::int32_t carId) { return GameCatalogs::Instance().Car().Items().Find(carId); }

void CarShop::Buy(const CarItem& car, const std::function<void()>& bought) {
  const std::int32_t carId = car.Id;
  // Only the id and a copy of the callback are captured, so nothing here refers to `car` after Buy
  // has returned.
  BuyHelper::TryBuy(car, [carId, bought] {
    // The record is looked up again: the payment may come later (an ad).
    if (const CarItem* paid = Find(carId); paid && paid->Reward) RewardsHelper::AddReward(*paid->Reward);
    if (bought) bought();
  });
}

}  // namespace game
