#pragma once
// The pedals and steering as a pad gives them: the drive bindings' triggers
// and stick, analog all the way to the car, through the player's deadzone and
// response curve (the options). Arrow keys bound to the same actions read 1.
namespace game {

struct DriveAxes {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1
  float steer = 0;     // -1..1, negative left
  // Accelerator minus brake: the HUD's vertical axis.
  float Vertical() const { return throttle - brake; }
};

class PadDriveAxes {
 public:
  static constexpr float kDefaultDeadzone = 0.15f, kMaxDeadzone = 0.5f;
  static constexpr float kDefaultCurve = 1.0f;
  static constexpr float kDefaultSteeringTime = 0.1f, kMinSteeringTime = 0.05f, kMaxSteeringTime = 1.0f;

  static DriveAxes Read();
  // The options as they apply (stored values out of range are brought in).
  static float Deadzone();
  static float ResponseCurve();
  // Seconds from centre to full lock for digital steering (keys, HUD buttons).
  static float KeyboardSteeringTime();
};

}  // namespace game
