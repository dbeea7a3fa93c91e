#pragma once
// The scene component that gives the player's car its driver and its camera
// orbit input, and ticks them every frame.
#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/vehicle/VehicleInitializable.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class IDriveControls;
class KeyboardDriveControls;
class MovementController;
class RotationController;

class VehicleInput : public VehicleInitializable {
 public:
  VehicleInput();
  ~VehicleInput() override;

  // Drives with `controls` (the HUD's buttons) or, without them, with the keys and gamepad.
  void Initialize(CarController& car) override;
  void UseControls(IDriveControls* controls) { _externalControls = controls; }
  // Raised in Initialize with the controls chosen, before their switches first report,
  // so whoever owns the game's own buttons (pause, map, music, camera) hears them all.
  engine::Event<IDriveControls&> ControlsChosen;
  void Update() override;
  void OnDestroy() override;

  // The player's orbit sensitivity option; 1 until the options set it.
  static inline LastingValue<float> Sensitivity{1.0f};

  MovementController* Movement() const { return _movementController.get(); }
  RotationController* Rotation() const { return _rotationController.get(); }

 private:
  IDriveControls* _externalControls = nullptr;
  std::unique_ptr<KeyboardDriveControls> _keyboard;
  std::unique_ptr<MovementController> _movementController;
  std::unique_ptr<RotationController> _rotationController;
};

}  // namespace game
