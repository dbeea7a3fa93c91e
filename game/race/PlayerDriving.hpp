#pragma once
// What only the player's car carries: its flight controller, its driving
// statistics and its race support, stepped with the car.
#include <memory>

#include "game/vehicle/IBehaviour.hpp"

namespace game {

class FlightController;
class RaceSupport;
class SessionStatistics;
class VehicleController;

class PlayerDriving final : public IBehaviour {
 public:
  explicit PlayerDriving(VehicleController& vehicle);
  ~PlayerDriving() override;

  void Update() override;
  void Release() override;

  FlightController& Flight() { return *_flight; }
  SessionStatistics& Statistics() { return *_statistics; }

  // Gives the player's car (after InitializeMe) its flight, statistics and race support.
  static PlayerDriving* Attach(VehicleController& vehicle);
  // The flight controller of the player's car; null for bots and traffic.
  static FlightController* FlightOf(VehicleController& vehicle);
  static PlayerDriving* Of(VehicleController& vehicle);

 private:
  std::unique_ptr<FlightController> _flight;
  std::unique_ptr<SessionStatistics> _statistics;
  std::unique_ptr<RaceSupport> _raceSupport;
};

}  // namespace game
