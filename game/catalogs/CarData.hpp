#pragma once
#include <functional>
#include <vector>

#include "game/catalogs/CarItem.hpp"
#include "game/catalogs/DictionaryCatalog.hpp"

namespace game {

class CarData : public DictionaryCatalog<CarItem> {
 public:
  CarData() : DictionaryCatalog<CarItem>("CarData", "Car") {}

  // Whether the player owns a car (the profile's purchased cars).
  using IsPurchased = std::function<bool(std::int32_t carId)>;

  // Enabled cars that are no offer or already bought, by order (ties keep row order).
  std::vector<const CarItem*> GetAvailableLobbyCars(const IsPurchased& isPurchased) const;
  // Enabled offer cars not bought yet, by order.
  std::vector<const CarItem*> GetAvailableOfferCars(const IsPurchased& isPurchased) const;
};

}  // namespace game
