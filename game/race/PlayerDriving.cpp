/*
 * Bundles the parts that belong to the player's car alone and hangs them on its behaviour. Attach
 * finds that behaviour by its type and gives it ownership; Of and FlightOf look it up again and
 * return null for other cars.
 */
#include "game/race/PlayerDriving.hpp"

#include "game/race/FlightController.hpp"
#include "game/race/RaceSupport.hpp"
#include "game/race/SessionStatistics.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/MyBehaviour.hpp"

namespace game {

// The cast yields null when the vehicle is not a CarController, and RaceSupport is then built with
// null.
PlayerDriving::PlayerDriving(VehicleController& vehicle)
    : _flight(std::make_unique<FlightController>(vehicle)),
      _statistics(std::make_unique<SessionStatistics>(vehicle)),
      _raceSupport(std::make_unique<RaceSupport>(dynamic_cast<CarController*>(&vehicle))) {}

PlayerDriving::~PlayerDriving() = default;

void PlayerDriving::Update() {
  _flight->Update();
  _statistics->Update();
}

void PlayerDriving::Release() {
  _flight->Release();
  _statistics->Release();
  _raceSupport->Release();
}

PlayerDriving* PlayerDriving::Attach(VehicleController& vehicle) {
  auto* me = dynamic_cast<MyBehaviour*>(vehicle.CarBehaviour());
  if (!me) return nullptr;
  auto part = std::make_unique<PlayerDriving>(vehicle);
  // The raw pointer is taken before the move, which empties part. The behaviour owns the object,
  // so callers must not delete it.
  PlayerDriving* driving = part.get();
  me->Add(std::move(part));
  return driving;
}

PlayerDriving* PlayerDriving::Of(VehicleController& vehicle) {
  auto* me = dynamic_cast<MyBehaviour*>(vehicle.CarBehaviour());
  return me ? me->Find<PlayerDriving>() : nullptr;
}

FlightController* PlayerDriving::FlightOf(VehicleController& vehicle) {
  PlayerDriving* driving = Of(vehicle);
  return driving ? &driving->Flight() : nullptr;
}

}  // namespace game
