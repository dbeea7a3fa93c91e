#pragma once
// The gameplay scene's controller: creates the player's current car at the
// spawn point, makes it the player's car and binds the chase camera and the
// driver input to it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class CameraController;
class CarController;
class IDriveControls;
class VehicleInput;

class GameController : public LocalSingletonBehaviour<GameController> {
 public:
  // The scene object whose pose the car starts at (a city slot).
  std::string _spawnPointName = "Spawn";
  engine::Ref<CameraController> _cameraController;
  engine::Ref<VehicleInput> _input;
  game::CarController* CarController = nullptr;

  // The player's current car; the catalog's default car until the profile says otherwise.
  static inline LastingValue<std::function<int()>> CurrentCarId;
  static int ResolveCurrentCarId();

  void Visit(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;
  // The pause with the player's car, unless it is open already.
  void ShowPause();

 private:
  engine::GameObject* FindSpawnPoint() const;
  // Opens the HUD with the car and the main camera (when the scene has windows).
  void ShowHud();
  // The player's car in the races and checkpoints: its layer, race member, flight and statistics.
  void JoinRaces();
  // The drive is recorded, or plays the replay it was started for.
  void RecordOrReplay(int carId);
  // The drive controls' buttons that act on the game rather than the car.
  void WireGameButtons(IDriveControls& controls);
  // Traffic, the traffic cars' looks, the route's navigation mesh and the HUD's arrow (GameControllerCity.cpp).
  void StartCityServices();
  engine::Subscription _trafficCars;
  std::vector<engine::Subscription> _raceTraffic;
  engine::Subscription _timeStopped, _timeStarted, _applicationPaused, _applicationUnfocused, _controlsChosen, _gameExit;
  engine::Subscription _padUnplugged;
  std::vector<engine::Subscription> _gameButtons;
};

}  // namespace game
