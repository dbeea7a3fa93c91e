#pragma once
// What the lobby and the offer window share about cars: which are listed,
// which are owned, what they are called, and paying for one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class CarItem;

class CarShop {
 public:
  static bool IsOwned(std::int32_t carId);
  // The car's name and class texts ("car.name.3", "car.class.3"); empty when the texts have none.
  static std::string NameText(std::int32_t carId);
  static std::string ClassText(std::int32_t carId);
  // Enabled cars that are no offer or already owned, by catalog order.
  static std::vector<std::int32_t> LobbyCarIds();
  // Enabled offer cars not owned yet, by catalog order.
  static std::vector<std::int32_t> OfferCarIds();
  static const CarItem* Find(std::int32_t carId);
  // Pays the car's price; on success grants its reward (which owns the car)
  // and runs `bought`. Short of money the bank opens instead.
  static void Buy(const CarItem& car, const std::function<void()>& bought);
};

}  // namespace game
