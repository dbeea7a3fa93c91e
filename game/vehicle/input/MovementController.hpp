#pragma once
// The player's pedals and steering as the car reads them, made from the drive
// controls; also wires the controls' switches and the reset button to the car.
// The buttons that act on the game (pause, map, music, camera) are the session's.
#include <vector>

#include "engine/core/Event.hpp"
#include "game/vehicle/IMovementControl.hpp"

namespace game {

class CarController;
class IDriveControls;

class MovementController : public IMovementControl {
 public:
  static constexpr float HorizontalChangeSpeed = 10.0f;

  MovementController(CarController& controller, IDriveControls& layout);
  ~MovementController() override;
  MovementController(const MovementController&) = delete;
  MovementController& operator=(const MovementController&) = delete;

  float Acceleration() const override { return _acceleration; }
  float BrakeReverse() const override { return _brakeReverse; }
  float Horizontal() const override { return _horizontal; }
  bool HandBrake() const override { return _handBrake; }
  bool Boost() const override { return _boost; }

  void Tick(float deltaTime);

 private:
  CarController& _controller;
  IDriveControls& _layout;
  std::vector<engine::Subscription> _subscriptions;
  float _acceleration = 0, _brakeReverse = 0, _horizontal = 0;
  bool _handBrake = false, _boost = false;
};

}  // namespace game
