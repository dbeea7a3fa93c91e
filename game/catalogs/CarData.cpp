/*
 * Builds the lobby and offer lists by filtering the car records and sorting pointers to them. An
 * enabled offer car moves from the offer list to the lobby once bought, and a disabled car appears
 * in neither.
 */
#include "game/catalogs/CarData.hpp"

#include <algorithm>

namespace game {
namespace {

std::vector<const CarItem*> SortedCars(const ItemMap<CarItem>& items, const std::function<bool(const CarItem&)>& keep) {
  std::vector<const CarItem*> cars;
  for (const CarItem& car : items.All()) {
    if (keep(car)) cars.push_back(&car);
  }
  // Orders 2, 1, 1 come out as the two 1s in row order, then 2.
  std::stable_sort(cars.begin(), cars.end(), [](const CarItem* a, const CarItem* b) { return a->Order < b->Order; });
  return cars;
}

}  // namespace

std::vector<const CarItem*> CarData::GetAvailableLobbyCars(const IsPurchased& isPurchased) const {
  return SortedCars(Items(), [&](const CarItem& car) { return car.Enabled && (!car.IsOffer || isPurchased(car.Id)); });
}

std::vector<const CarItem*> CarData::GetAvailableOfferCars(const IsPurchased& isPurchased) const {
  return SortedCars(Items(), [&](const CarItem& car) { return car.Enabled && car.IsOffer && !isPurchased(car.Id); });
}

}  // namespace game
