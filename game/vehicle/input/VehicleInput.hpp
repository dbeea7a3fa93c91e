#pragma once
// The scene component that gives the player's car its driver and its camera
// orbit input, and ticks them every frame.
#include <memory>

#include "engine/core/GameObject.hpp"
#include "game/vehicle/VehicleInitializable.hpp"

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
  void Update() override;
  void OnDestroy() override;

  // The player's orbit sensitivity option; 1 until the options set it.
  static inline float Sensitivity = 1.0f;

  MovementController* Movement() const { return _movementController.get(); }
  RotationController* Rotation() const { return _rotationController.get(); }

 private:
  IDriveControls* _externalControls = nullptr;
  std::unique_ptr<KeyboardDriveControls> _keyboard;
  std::unique_ptr<MovementController> _movementController;
  std::unique_ptr<RotationController> _rotationController;
};

}  // namespace game
