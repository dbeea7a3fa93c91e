/*
 * Splits the drive controls' vertical axis into two pedals, smooths the steering, and passes the
 * reset and three of the switches on to the car through event subscriptions. Tick() polls the
 * controls first and reads their axes after, so the car gets this frame's input. While
 * BlockControl is set nothing is polled and the last values stay.
 */
#include "game/vehicle/input/MovementController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/input/IDriveControls.hpp"

namespace game {

MovementController::MovementController(CarController& controller, IDriveControls& layout)
    : _controller(controller), _layout(layout) {
  // The handlers hold a bare pointer, so the car must be alive whenever one of these events is
  // raised.
  CarController* car = &_controller;
  _subscriptions.push_back(_layout.ResetClicked.Subscribe([car] { car->ResetOnCurrentPos(); }));
  _subscriptions.push_back(_layout.WheelsSwitched.Subscribe([car](bool on) { car->SwitchStiffness(on); }));
  _subscriptions.push_back(_layout.AbsSwitched.Subscribe([car](bool on) { car->EnableAbs(on); }));
  _subscriptions.push_back(_layout.EspSwitched.Subscribe([car](bool on) { car->EnableEsp(on); }));
}

MovementController::~MovementController() = default;

void MovementController::Tick(float deltaTime) {
  if (_controller.BlockControl) return;
  _layout.Poll();
  const float v = _layout.VerticalAxis();
  _acceleration = std::clamp(v, 0.0f, 1.0f);
  // An axis of -0.4 gives acceleration 0 and brake 0.4, so the two pedals are not pressed
  // together.
  _brakeReverse = std::abs(std::clamp(v, -1.0f, 0.0f));
  const float h = _layout.HorizontalAxis();
  const float step = HorizontalChangeSpeed * deltaTime;
  // Moves towards the target by at most one step: at 0.02 s a step is 0.2, so centre to full lock
  // takes five ticks.
  _horizontal += std::clamp(h - _horizontal, -step, step);
  _handBrake = _layout.HandBrakeActive();
  _boost = _layout.NitroActive();
}

}  // namespace game
