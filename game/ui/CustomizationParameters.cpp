/*
 * Gathers a car's catalog limits and a clone of the player's look, so that edits in the window
 * stay out of the stored data.
 */
#include "game/ui/CustomizationParameters.hpp"

#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserData.hpp"

namespace game {

CustomizationParameters::CustomizationParameters(CustomizationTabType type, std::int32_t carId)
    : WindowTabulatedParameters(type), CarId(carId) {
  const CarItem* car = GameCatalogs::Instance().Car().Items().Find(carId);
  // Null for a car id the catalog lacks.
  CarData = car ? car->Customization : nullptr;
  game::UserData& user = game::UserData::Instance();
  UserData = (user.IsInitialized() ? user.CarCustomization().Get(carId) : game::UserData::GetDefaultCustomization(carId)).Clone();
}

}  // namespace game
