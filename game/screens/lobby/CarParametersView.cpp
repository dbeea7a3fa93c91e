/*
 * Works out a car's speed, handling and acceleration ratings and hands them to three bars.
 * UpdateView calls Compute, which is static and needs no view, and passes each result on with the
 * common maximum.
 */
#include "game/screens/lobby/CarParametersView.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/ui/Labels.hpp"

namespace game {

STREETLINE_COMPONENT(CarParametersView);

void CarParametersView::Visit(engine::Archive& a) {
  a.Field("_speed", _speed);
  a.Field("_handling", _handling);
  a.Field("_acceleration", _acceleration);
}

CarParametersView::Ratings CarParametersView::Compute(std::int32_t carId) {
  Ratings ratings;
  const CarItem* car = GameCatalogs::Instance().Car().Items().Find(carId);
  // A car that is not in the catalog, or has no parameters, rates 0 on all three.
  if (!car || !car->Parameters) return ratings;
  UserUpgrades& upgrades = UserUpgrades::Instance();
  const float engine = static_cast<float>(upgrades.EngineLevels().Get(carId));
  const float transmission = static_cast<float>(upgrades.TransmissionLevels().Get(carId));
  const float suspension = static_cast<float>(upgrades.SuspensionLevels().Get(carId));
  const float tires = static_cast<float>(upgrades.TiresLevels().Get(carId));
  // With engine level 5 and transmission level 3, speed gains 6 + 1.8 = 7.8 and acceleration 3 +
  // 3.6 = 6.6. Nothing is capped here, so a sum may pass MaxRating.
  ratings.Speed = car->Parameters->Speed + engine * 1.2f + transmission * 0.6f;
  ratings.Handling = car->Parameters->Handling + tires + suspension;
  ratings.Acceleration = car->Parameters->Acceleration + engine * 0.6f + transmission * 1.2f;
  return ratings;
}

void CarParametersView::UpdateView(std::int32_t carId) {
  const Ratings ratings = Compute(carId);
  // Each bar is optional: one that is not set is skipped and the others still update.
  if (CommonBar* bar = _speed.Get()) bar->UpdateValue(ratings.Speed, MaxRating);
  if (CommonBar* bar = _handling.Get()) bar->UpdateValue(ratings.Handling, MaxRating);
  if (CommonBar* bar = _acceleration.Get()) bar->UpdateValue(ratings.Acceleration, MaxRating);
}

}  // namespace game
