#include "game/vehicle/input/KeyboardDriveControls.hpp"

#include <algorithm>
#include <cmath>

#include "game/vehicle/input/InputBindHelper.hpp"
#include "game/vehicle/input/InputHelper.hpp"

namespace game {
namespace {

// Pedals and steering are digital; a stick or trigger past this counts as pressed.
constexpr float kAnalogPress = 0.35f;

float Digital(bool positive, bool negative) { return positive == negative ? 0.0f : (positive ? 1.0f : -1.0f); }

}  // namespace

void KeyboardDriveControls::Poll() {
  const InputHelper& input = InputHelper::Instance();
  const bool accelerate = InputBindHelper::GetBind(BindCode::Acceleration) || input.GetButton("Accelerate");
  const bool brake = InputBindHelper::GetBind(BindCode::Brake) || input.GetButton("Brake");
  _vertical = Digital(accelerate, brake);
  const float stick = input.GetAxis("Steer");
  const bool right = InputBindHelper::GetBind(BindCode::Right) || stick > kAnalogPress;
  const bool left = InputBindHelper::GetBind(BindCode::Left) || stick < -kAnalogPress;
  _horizontal = Digital(right, left);
  _handBrake = InputBindHelper::GetBind(BindCode::HandBrake) || input.GetButton("HandBrake");
  if (InputBindHelper::GetBindDown(BindCode::Nitro) || input.GetButtonDown("Nitro")) _nitro = !_nitro;

  if (InputBindHelper::GetBindDown(BindCode::Pause) || input.GetButtonDown("Pause")) PauseClicked.Raise();
  if (InputBindHelper::GetBindDown(BindCode::Reset) || input.GetButtonDown("Reset")) ResetClicked.Raise();
  if (InputBindHelper::GetBindDown(BindCode::Repair)) RepairClicked.Raise();
  if (InputBindHelper::GetBindDown(BindCode::Map) || input.GetButtonDown("Map")) MapClicked.Raise();
  if (InputBindHelper::GetBindDown(BindCode::Wheel)) Toggle(_wheels, WheelsSwitched);
  if (InputBindHelper::GetBindDown(BindCode::Sound)) Toggle(_sound, SoundSwitched);
  if (InputBindHelper::GetBindDown(BindCode::Abs)) Toggle(_abs, AbsSwitched);
  if (InputBindHelper::GetBindDown(BindCode::Esp)) Toggle(_esp, EspSwitched);
}

void KeyboardDriveControls::InitSwitches() {
  for (auto [state, event] : {std::pair{&_wheels, &WheelsSwitched}, {&_sound, &SoundSwitched}, {&_abs, &AbsSwitched},
                              {&_esp, &EspSwitched}}) {
    if (!*state) Toggle(*state, *event);
  }
}

void KeyboardDriveControls::Toggle(bool& state, engine::Event<bool>& event) {
  state = !state;
  event.Raise(state);
}

}  // namespace game
