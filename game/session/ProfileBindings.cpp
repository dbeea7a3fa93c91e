/*
 * Hooks the game controller, the cars, the camera and the vehicle input to the profile singletons.
 * The car id, the upgrades and the camera preset are pulled through functions at the moment of
 * use, while the sensitivity is copied once and then pushed on every change. UserOptions must
 * therefore hold its loaded value before Install runs.
 */
#include "game/session/ProfileBindings.hpp"

#include "game/camera/CameraController.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/session/GameController.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/input/VehicleInput.hpp"

namespace game {
namespace {

// The factors of the bought levels of the player's current car; a missing row counts as stock.
CarUpgrades CurrentCarUpgrades() {
  CarUpgrades upgrades;
  const int carId = UserData::Instance().CurrentCarId().Value();
  const CarItem* car = GameCatalogs::Instance().Car().Items().Find(carId);
  if (!car) return upgrades;
  auto& levels = UserUpgrades::Instance();
  auto factor = [&](PersistentIntDictionary<std::int32_t>& line, float CarUpgradeItem::*field) {
    // The level bought for this car is the key into the car's own upgrade rows. At level 2 with no
    // row 2, or a null row, the factor is 1.0.
    auto it = car->Upgrades.find(line.Get(carId));
    return it == car->Upgrades.end() || !it->second ? 1.0f : it->second->*field;
  };
  upgrades.Engine = factor(levels.EngineLevels(), &CarUpgradeItem::Engine);
  upgrades.Transmission = factor(levels.TransmissionLevels(), &CarUpgradeItem::Transmission);
  upgrades.Suspension = factor(levels.SuspensionLevels(), &CarUpgradeItem::Suspension);
  upgrades.Tires = factor(levels.TiresLevels(), &CarUpgradeItem::Tires);
  return upgrades;
}

}  // namespace

void ProfileBindings::Install() {
  GameController::CurrentCarId = [] { return UserData::Instance().CurrentCarId().Value(); };
  CarController::UpgradesSource = CurrentCarUpgrades;
  CameraController::LoadPresetIndex = [] { return UserData::Instance().CurrentCameraPreset().Value(); };
  CameraController::SavePresetIndex = [](int index) { UserData::Instance().CurrentCameraPreset().SetValue(index); };
  VehicleInput::Sensitivity = UserOptions::Instance().Sensitivity().Value();
  // Each call of Install adds one more listener here, so it belongs in a single start-up step.
  UserOptions::Instance().Sensitivity().Changed.Add([](float value) { VehicleInput::Sensitivity = value; });
}

}  // namespace game
