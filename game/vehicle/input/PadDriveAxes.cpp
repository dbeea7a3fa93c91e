/*
 * Reads the pad's pedals and steering as shaped values within fixed ranges, and supplies the drive
 * options in a form that works before the options are initialized. Read() sets the deadzone on the
 * device before it asks for the axes, then puts each through the response curve. It returns all
 * zeros while InputHelper is inactive.
 */
#include "game/vehicle/input/PadDriveAxes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "game/data/UserOptions.hpp"
#include "game/vehicle/input/InputHelper.hpp"

namespace game {
namespace {

// Takes a pointer to the UserOptions method that returns the setting, so one function serves all
// three options. A stored deadzone of 0.9 comes back as 0.5.
float Option(PersistentFloat& (UserOptions::*value)(), float fallback, float low, float high) {
  UserOptions& options = UserOptions::Instance();
  if (!options.IsInitialized()) return fallback;
  const float v = (options.*value)().Value();
  // The finite test has to come first, because NaN would pass through std::clamp unchanged.
  return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
}

}  // namespace

float PadDriveAxes::Deadzone() {
  return Option(&UserOptions::PadDeadzone, kDefaultDeadzone, 0.0f, kMaxDeadzone);
}

float PadDriveAxes::ResponseCurve() {
  return Option(&UserOptions::PadResponseCurve, kDefaultCurve, engine::Gamepads::kMinResponseExponent,
                engine::Gamepads::kMaxResponseExponent);
}

float PadDriveAxes::KeyboardSteeringTime() {
  return Option(&UserOptions::KeyboardSteeringTime, kDefaultSteeringTime, kMinSteeringTime, kMaxSteeringTime);
}

DriveAxes PadDriveAxes::Read() {
  DriveAxes axes;
  const InputHelper& input = InputHelper::Instance();
  if (!input.IsActive()) return axes;
  // Set again on each read, so a changed option takes effect at the next one.
  if (engine::Input* device = engine::Input::Current()) device->Pads().SetDeadzone(Deadzone());
  const float curve = ResponseCurve();
  const auto shaped = [curve](float v) { return engine::Gamepads::ApplyResponseCurve(v, curve); };
  axes.throttle = std::clamp(shaped(input.GetAxis("Accelerate")), 0.0f, 1.0f);
  axes.brake = std::clamp(shaped(input.GetAxis("Brake")), 0.0f, 1.0f);
  axes.steer = std::clamp(shaped(input.GetAxis("Steer")), -1.0f, 1.0f);
  return axes;
}

}  // namespace game
