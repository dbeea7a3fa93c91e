#include "game/vehicle/input/MovementController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "game/core/AudioController.hpp"
#include "game/ui/WindowsController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/input/IDriveControls.hpp"

namespace game {

MovementController::MovementController(CarController& controller, IDriveControls& layout)
    : _controller(controller), _layout(layout) {
  CarController* car = &_controller;
  _subscriptions.push_back(_layout.ResetClicked.Subscribe([car] { car->ResetOnCurrentPos(); }));
  _subscriptions.push_back(_layout.WheelsSwitched.Subscribe([car](bool on) { car->SwitchStiffness(on); }));
  _subscriptions.push_back(_layout.AbsSwitched.Subscribe([car](bool on) { car->EnableAbs(on); }));
  _subscriptions.push_back(_layout.EspSwitched.Subscribe([car](bool on) { car->EnableEsp(on); }));
  // The back key (Escape) pauses through the window manager and does not press this
  // button, so a click on it (touch or mouse) pauses on every platform.
  _subscriptions.push_back(_layout.PauseClicked.Subscribe([] {
    if (auto* windows = WindowsController::Instance()) windows->Back(WindowType::Hud);
  }));
  _subscriptions.push_back(_layout.MapClicked.Subscribe([] {
    if (auto* windows = WindowsController::Instance()) windows->Show(WindowType::Map);
  }));
  _subscriptions.push_back(_layout.SoundSwitched.Subscribe([](bool on) {
    if (on) AudioController::Instance()->PlayGameplayMusic();
    else AudioController::Instance()->StopMusic();
  }));
}

MovementController::~MovementController() = default;

void MovementController::Tick(float deltaTime) {
  if (_controller.BlockControl) return;
  _layout.Poll();
  const float v = _layout.VerticalAxis();
  _acceleration = std::clamp(v, 0.0f, 1.0f);
  _brakeReverse = std::abs(std::clamp(v, -1.0f, 0.0f));
  const float h = _layout.HorizontalAxis();
  const float step = HorizontalChangeSpeed * deltaTime;
  _horizontal += std::clamp(h - _horizontal, -step, step);
  _handBrake = _layout.HandBrakeActive();
  _boost = _layout.NitroActive();
}

}  // namespace game
