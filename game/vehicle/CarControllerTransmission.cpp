// The transmission and brake parts of the car's physics step: motor torque
// with the over-rev governor, the automatic gearbox, and the brakes with ABS.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {
namespace {
// ABS keeps each braked tyre just under its grip peak: the brake builds up as
// usual until it reaches the torque that tyre can take on its present load,
// and stays there; a wheel that slid past the peak anyway (normalised forward
// slip over 1 at full strength, weaker ABS lets it slide further) is eased
// below it until it turns again. The more the driver steers, the more of the
// grip ABS leaves for cornering (the tyre's grip is shared between the two).
constexpr float kAbsHold = 0.95f;
constexpr float kAbsHoldAtFullLock = 0.6f;
constexpr float kAbsRecover = 0.7f;
float AbsReleaseSlip(float abs) { return 2.2f - 1.2f * abs; }
bool ApproximatelyZero(float x) {
  return std::abs(x) < std::max(1e-6f * std::abs(x), 8.0f * std::numeric_limits<float>::denorm_min());
}
}  // namespace

void CarController::MotorTorqueStep() {
  const float ratio = Ratio(_currentGear);
  if (ApproximatelyZero(_currentAcceleration) || (!Gearbox.HasRGear && _currentGear < 0)) {
    for (Wheel* wheel : _driveWheels) wheel->SetMotorTorque(0);
    return;
  }
  const float base = InChangeGear() ? 0.0f : _currentAcceleration * CurrentMotorTorque() * _maxMotorTorque * ratio;
  // A wheel spinning faster than the engine allows (plus 400 rpm) is held back.
  const float engineAtWheel = ratio != 0 ? _engineRPM / ratio : 0.0f;
  const float margin = ratio != 0 ? std::abs(400.0f / ratio) : 0.0f;
  for (Wheel* wheel : _driveWheels) {
    float torque = base;
    const float rpm = wheel->RPM();
    if (engineAtWheel != 0 && engineAtWheel * rpm >= 0) {
      const float q = std::abs(rpm) / (margin + std::abs(engineAtWheel));
      if (q >= 1) torque = base * (1 - q);
    }
    wheel->SetMotorTorque(torque);
  }
}

void CarController::GearboxStep(float dt) {
  if (_changeGearTimer > 0) {
    _changeGearTimer -= dt;
    if (_changeGearTimer > 0) return;
  }
  if (!Gearbox.AutomaticGearBox) return;

  bool anyGrounded = false, anySlip = false;
  float sumRpm = 0;
  for (const Wheel* wheel : _driveWheels) {
    anyGrounded = anyGrounded || wheel->IsGrounded();
    anySlip = anySlip || wheel->ForwardSlipNormalized() > 0.9f;
    sumRpm += wheel->RPM();
  }

  if (startTimer) {
    if (_forwardSlipFrames < Gearbox.slipFrames) {
      engine::log::Error("{0} -- ForwardSlipNormalized", MeanDriveSlip());
      ++_forwardSlipFrames;
    }
    if (_forwardSlipFrames >= Gearbox.slipFrames) {
      startTimer = false;
      _forwardSlipFrames = 0;
    }
  }

  const int gear = _currentGear;
  if (anyGrounded && !anySlip && _engineRPM > Engine.RPMToNextGear && gear >= 0 && gear < ForwardGears() &&
      SpeedInKph() > 10) {
    NextGear();
  } else if (gear >= 1 && (gear != 1 || _engineRPM + 10 <= Engine.MinRPM)) {
    const float ratio = Ratio(gear);
    const float afterDownShift = ratio != 0 ? _engineRPM / ratio * Ratio(gear - 1) : 0.0f;
    if (Engine.RPMToNextGear > afterDownShift + Engine.RPMToPrevGearDiff && SlowerThanWhenLeaving(gear - 1))
      PrevGear();
  }

  if (_currentGear == 0) {
    if (_currentBrake > 0) {
      SetGear(-1);
      return;
    }
    if (_currentAcceleration > 0) {
      SetGear(1);
      return;
    }
  }
  if (ApproximatelyZero(_currentAcceleration) && ((_currentGear == -1 && sumRpm >= 0) || SpeedInMps() < 1))
    SetGear(0);
}

// The engine's revs follow the drive wheels, so wheelspin lifts them and an
// up-shift taken on spinning wheels lands far below the shift point once the
// torque pause lets the tyres grip. Judged on revs alone, the next step would
// shift straight back down, spin up, shift up again: the car hunts. A gear is
// therefore only taken back once the car has also lost road speed since it
// left that gear, by the same share as the rev margin of the down-shift test.
bool CarController::SlowerThanWhenLeaving(int gear) const {
  if (gear < 1 || gear >= static_cast<int>(_upShiftKph.size()) || Engine.RPMToNextGear <= 0) return true;
  const float share = (Engine.RPMToNextGear - Engine.RPMToPrevGearDiff) / Engine.RPMToNextGear;
  return SpeedInKph() < _upShiftKph[gear] * share;
}

void CarController::NextGear() {
  if (InChangeGear() || _currentGear >= ForwardGears()) return;
  if (_currentGear >= 1 && _currentGear < static_cast<int>(_upShiftKph.size()))
    _upShiftKph[_currentGear] = SpeedInKph();
  SetGear(_currentGear + 1);
  _changeGearTimer = Gearbox.ChangeUpGearTime;
  Backfire();
}

void CarController::PrevGear() {
  if (InChangeGear() || _currentGear < 0) return;
  SetGear(_currentGear - 1);
  _changeGearTimer = Gearbox.ChangeDownGearTime;
}

void CarController::SetGear(int gear) {
  if (gear == _currentGear) return;
  _currentGear = gear;
  OnChangeGearAction.Raise(gear);
}

void CarController::BrakesStep() {
  if (InHandBrake()) {
    for (const auto& wheel : Wheels)
      if (wheel) wheel->SetHandBrake(true);
    return;
  }
  const bool bothPedals = _currentAcceleration > 0 && _currentBrake > 0;
  const float steering = std::min(std::abs(Horizontal()), 1.0f);
  for (const auto& ref : Wheels) {
    Wheel* wheel = ref.Get();
    if (!wheel) continue;
    if (bothPedals && SpeedInMps() < 5) {
      // Wheelspin on the spot: the driven axle turns, the other one holds.
      wheel->SetBrakeTorque(wheel->DriveWheel ? 0.0f : _currentBrake);
    } else if (Steer.ABS > 0 && _currentBrake > 0) {
      const float hold = wheel->PeakGripBrake() * (kAbsHold + (kAbsHoldAtFullLock - kAbsHold) * steering);
      float brake = _currentBrake;
      if (wheel->ForwardSlipNormalized() > AbsReleaseSlip(Steer.ABS))
        brake = std::min(brake, hold * kAbsRecover);
      else if (wheel->AppliedBrake() >= hold)
        brake = std::min(brake, hold);
      wheel->SetBrakeTorque(brake);
    } else {
      wheel->SetBrakeTorque(_currentBrake);
    }
  }
}

}  // namespace game
