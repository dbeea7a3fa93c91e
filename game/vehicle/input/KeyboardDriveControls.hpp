#pragma once
// Drive controls read straight from the key binds and a gamepad, for when no
// HUD buttons stand between the player and the car.
#include "game/vehicle/input/IDriveControls.hpp"

namespace game {

class KeyboardDriveControls : public IDriveControls {
 public:
  float VerticalAxis() const override { return _vertical; }
  float HorizontalAxis() const override { return _horizontal; }
  bool HorizontalIsAnalog() const override { return _horizontalIsAnalog; }
  bool HandBrakeActive() const override { return _handBrake; }
  bool NitroActive() const override { return _nitro; }
  void Poll() override;

  // The four switches start on, as the HUD's do once the controls are set up.
  void InitSwitches() override;

 private:
  void Toggle(bool& state, engine::Event<bool>& event);
  float _vertical = 0, _horizontal = 0;
  bool _horizontalIsAnalog = false;
  bool _handBrake = false, _nitro = false;
  bool _wheels = false, _sound = false, _abs = false, _esp = false;
};

}  // namespace game
