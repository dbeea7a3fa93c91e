#pragma once
// What the player presses to drive: the HUD's buttons on a touch screen, the
// keys and gamepad on a desktop. MovementController reads only this.
#include "engine/core/Event.hpp"

namespace game {

class IDriveControls {
 public:
  virtual ~IDriveControls() = default;
  // +1 accelerator held, -1 brake held, 0 neither or both.
  virtual float VerticalAxis() const = 0;
  // +1 right, -1 left, 0 neither or both.
  virtual float HorizontalAxis() const = 0;
  virtual bool HandBrakeActive() const = 0;
  virtual bool NitroActive() const = 0;
  // Reads this frame's presses; raises the events below.
  virtual void Poll() {}
  // Turns the four switches on once the car listens to them.
  virtual void InitSwitches() {}

  engine::Event<> PauseClicked, ResetClicked, RepairClicked, MapClicked, CameraClicked;
  // Switches raise only when their value changes.
  engine::Event<bool> WheelsSwitched, SoundSwitched, AbsSwitched, EspSwitched;
};

}  // namespace game
