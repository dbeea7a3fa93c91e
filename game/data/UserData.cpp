/*
 * Binds the player's persisted values to their store keys and gives them defaults from the
 * catalogs. Init creates all the value objects, so the accessors may be used only after it, and
 * the catalogs must be parsed before it. Per-car values are families whose defaults are worked out
 * for the car asked for.
 */
#include "game/data/UserData.hpp"

#include "engine/core/Log.hpp"
#include "game/catalogs/GameCatalogs.hpp"

namespace game {

UserData::UserData() = default;
UserData::~UserData() = default;

void UserData::Init(std::shared_ptr<IPersistentDataHandler> handler) {
  // The handler is kept here because the value objects hold just a plain pointer to it.
  _handler = std::move(handler);
  IPersistentDataHandler& store = *_handler;

  SettingsObject settings;
  if (const SettingsObject* parsed = GameCatalogs::Instance().Settings().Items()) settings = *parsed;
  else engine::log::Error("[UserData::Init] Settings catalog is not loaded, the profile starts empty");
  // Copied out so that the lambda below captures a number and not the local settings, which are
  // gone once Init returns.
  const std::int32_t defaultCarId = settings.DefaultCarId;

  // With default car 1, "purchased_cars_1" reads as true with nothing stored, and other cars as
  // false. Changing a key string cuts existing profiles off from their saved values.
  _purchasedCars = std::make_unique<PersistentBoolDictionary<std::int32_t>>(
      "purchased_cars", store, [defaultCarId](const std::int32_t& carId) { return carId == defaultCarId; });
  _completedCheckPoints = std::make_unique<PersistentBoolDictionary<std::int32_t>>(
      "completed_check_points", store, [](const std::int32_t&) { return false; });
  // The catalog lookup waits until a car's member is first requested, so a missing row is logged
  // then and not during Init.
  _carCustomization = std::make_unique<PersistentObjectDictionary<std::int32_t, CustomizationData>>(
      "car_customization", store, [](const std::int32_t& carId) { return GetDefaultCustomization(carId); });
  _haveNoAds = std::make_unique<PersistentBool>("have_no_ads", store, false);
  _wasRated = std::make_unique<PersistentBool>("was_rated", store, false);
  _softAmount = std::make_unique<PersistentInt>("soft_amount", store, settings.StartSoftValue);
  _hardAmount = std::make_unique<PersistentInt>("hard_amount", store, settings.StartHardValue);
  _currentCarId = std::make_unique<PersistentInt>("current_car_id", store, defaultCarId);
  _currentCameraPreset = std::make_unique<PersistentInt>("current_camera_preset", store, 0);
}

CustomizationData UserData::GetDefaultCustomization(std::int32_t carId) {
  const CarItem* car = GameCatalogs::Instance().Car().Items().Find(carId);
  if (!car || !car->Customization || !car->Nitro) {
    engine::log::Error("[UserData::GetDefaultCustomization] Car {0} has no Car, CarCustomization or CarNitro row",
                       carId);
    // A car that lacks just its linked rows still goes through FromCatalog, which therefore has to
    // accept a null Customization or Nitro.
    return car ? CustomizationData::FromCatalog(*car) : CustomizationData{};
  }
  return CustomizationData::FromCatalog(*car);
}

}  // namespace game
