/*
 * Links a car to its rows in the other catalogs by id, so those must be parsed before Init runs.
 */
#include "game/catalogs/CarItem.hpp"

#include <fmt/format.h>

#include "game/catalogs/GameCatalogs.hpp"

namespace game {
namespace {

// Returns the first matching row, ignoring later ones, or null when the car has none.
template <class T>
const T* FirstOfCar(const ItemMap<T>& items, std::int32_t carId) {
  for (const T& item : items.All()) {
    if (item.CarId == carId) return &item;
  }
  return nullptr;
}

}  // namespace

bool CarItem::Init(std::string& error) {
  const GameCatalogs& catalogs = GameCatalogs::Instance();
  // Clearing first keeps a repeated Init from reporting its own earlier links as duplicate levels.
  Upgrades.clear();
  for (const CarUpgradeItem& upgrade : catalogs.CarUpgrade().Items().All()) {
    if (upgrade.CarId != Id) continue;
    if (!Upgrades.emplace(upgrade.Level, &upgrade).second) {
      error = fmt::format("car {0} has two upgrade rows for level {1}", Id, upgrade.Level);
      return false;
    }
  }
  Parameters = FirstOfCar(catalogs.CarParameters().Items(), Id);
  Nitro = FirstOfCar(catalogs.CarNitro().Items(), Id);
  Customization = FirstOfCar(catalogs.CarCustomization().Items(), Id);
  Reward = catalogs.Reward().Items().Find(RewardId);
  // A missing reward fails the link, while missing parameters, nitro or customization stay null.
  if (!Reward) {
    error = fmt::format("reward {0} of car {1} not found", RewardId, Id);
    return false;
  }
  return true;
}

}  // namespace game
