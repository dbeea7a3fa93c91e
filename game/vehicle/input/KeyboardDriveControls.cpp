/*
 * Turns key binds, pad axes and named buttons into the drive state that the getters report, and
 * into events for one-shot actions. Poll() works out the axes and the handbrake afresh, while
 * nitro and the four switches keep their value between polls and flip on a press. InitSwitches()
 * uses the same Toggle() as the key presses, so listeners are told the start state too.
 */
#include "game/vehicle/input/KeyboardDriveControls.hpp"

#include <algorithm>
#include <cmath>

#include "game/vehicle/input/InputBindHelper.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/vehicle/input/PadDriveAxes.hpp"

namespace game {
namespace {

// Opposite keys held together cancel out to 0, the same as no key.
float Digital(bool positive, bool negative) { return positive == negative ? 0.0f : (positive ? 1.0f : -1.0f); }

}  // namespace

void KeyboardDriveControls::Poll() {
  const InputHelper& input = InputHelper::Instance();
  // The bound keys are digital; the pad's triggers and stick pass through analog when they are in use.
  const DriveAxes pad = PadDriveAxes::Read();
  const float keysVertical =
      Digital(InputBindHelper::GetBind(BindCode::Acceleration), InputBindHelper::GetBind(BindCode::Brake));
  // A pad value other than 0 wins over the keys. Throttle and brake pressed equally give 0, so the
  // keys decide then.
  _vertical = pad.Vertical() != 0 ? pad.Vertical() : keysVertical;
  const float keysHorizontal = Digital(InputBindHelper::GetBind(BindCode::Right), InputBindHelper::GetBind(BindCode::Left));
  // A steer of exactly 1 or -1 does not count as analog, since arrow keys bound to the same axis
  // give full deflection too; 0.4 does count.
  _horizontalIsAnalog = pad.steer != 0 && std::abs(pad.steer) < 1;
  _horizontal = pad.steer != 0 ? pad.steer : keysHorizontal;
  _handBrake = InputBindHelper::GetBind(BindCode::HandBrake) || input.GetButton("HandBrake");
  // Nitro is a latch, and a key and a pad press in the same poll flip it just once.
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
    // Skips switches that are already on, so calling this again does not turn them off.
    if (!*state) Toggle(*state, *event);
  }
}

void KeyboardDriveControls::Toggle(bool& state, engine::Event<bool>& event) {
  state = !state;
  event.Raise(state);
}

}  // namespace game
