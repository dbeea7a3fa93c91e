// The engine part of the car's physics step: pedals, traction control, rev
// limiter, engine rpm, turbo and nitro.
#include <algorithm>
#include <cmath>

#include "game/vehicle/CarController.hpp"
#include "game/vehicle/Wheel.hpp"
#include "game/foundation/MathHelpers.hpp"

namespace game {
namespace {
}  // namespace

void CarController::EngineStep(float dt) {
  // 1. Pedals; reversing in an automatic swaps their roles.
  if (!MovementControl || BlockControl) {
    _currentAcceleration = 0;
    _currentBrake = 0;
  } else if (Gearbox.AutomaticGearBox && _currentGear < 0) {
    _currentAcceleration = MovementControl->BrakeReverse();
    _currentBrake = MovementControl->Acceleration();
  } else {
    const float limit = _inBoost ? Engine._speedLimit * Engine._nitroLimitCoeff : Engine._speedLimit;
    _currentAcceleration = limit < SpeedInKph() ? 0.0f : MovementControl->Acceleration();
    _currentBrake = MovementControl->BrakeReverse();
  }

  // 2. The revs of a race start are kept until the throttle is let go.
  if (_afterLaunch && (!MovementControl || MovementControl->Acceleration() < 0.1f)) _afterLaunch = false;

  // 3. Traction control: full torque up to a mean normalised slip of (4 - TCS - 1) / 2.
  _tcsMultiplayer = 1;
  if (Steer.TCS > 0 && _currentAcceleration > 0.1f)
    _tcsMultiplayer = Clamp01(-2.0f * (0.5f * Steer.TCS + MeanDriveSlip() - 2.0f));

  // 4. A damaged engine gives less throttle.
  _currentAcceleration *= EngineHealth();

  // 5. A limiter cut in progress pulls the revs down.
  if (_inCutOff) {
    if (_cutOffTimer > 0) {
      _cutOffTimer -= dt;
      _engineRPM += (Engine.TargetCutOffRPM - _engineRPM) * Clamp01(Engine.RPMEngineToRPMWheelsFast * dt);
    } else {
      _engineRPM = Engine.TargetCutOffRPM;
      _inCutOff = false;
    }
  }

  // 6. Mean rpm of the drive wheels still on the car.
  float wheelRpm = 0;
  int enabled = 0;
  for (const Wheel* wheel : _driveWheels) {
    if (!wheel->Enabled()) continue;
    wheelRpm += wheel->RPM();
    ++enabled;
  }
  wheelRpm = enabled > 0 ? wheelRpm / static_cast<float>(enabled) : Engine.MinRPM;

  // 7. Engine rpm toward its target.
  _engineLoad = 0;
  if (!_inCutOff) {
    const float gear = static_cast<float>(_currentGear);
    const float ratio = std::abs(Ratio(_currentGear));
    float target;
    if (!Gearbox.HasRGear && _currentGear == -1) {
      target = 0;
    } else if (wheelRpm * gear > 0 || InHandBrake()) {
      target = (_afterLaunch ? _launchWheelAvgRPM + std::abs(wheelRpm) : std::abs(wheelRpm)) * ratio;
    } else {
      target = (_engineRPM + 1000.0f) * _currentAcceleration;
    }
    _targetRPM = std::clamp(target, Engine.MinRPM, Engine.MaxRPM);
    float rate;
    if (std::abs(_currentAcceleration) > 0.1f && _targetRPM > _engineRPM)
      rate = _isLaunch ? _launchConfig.RPMRateUp() : Engine.RPMEngineToRPMWheelsFast;
    else
      rate = _isLaunch ? _launchConfig.RPMRateDown() : Engine.RPMEngineToRPMWheelsSlow;
    _engineLoad = std::clamp(_targetRPM - _engineRPM, -300.0f, 300.0f) / 300.0f * _currentAcceleration;
    _engineRPM += (_targetRPM - _engineRPM) * Clamp01(rate * dt);
  }

  // 8. Limiter entry, tested every step.
  if (_engineRPM >= Engine.CutOffRPM) {
    Backfire();
    _inCutOff = true;
    _cutOffTimer = Engine.CutOffTime;
  }

  // 9. Turbo pressure follows the revs while on the throttle.
  if (Engine.EnableTurbo) {
    const float r = Clamp01(_engineRPM / Engine.CutOffRPM);
    const float goal = InChangeGear() || _currentAcceleration < 0.2f ? 0.0f : r;
    const float rate = goal > _currentTurbo ? r * Engine.TurboIncreaseSpeed : Engine.TurboDecreaseSpeed;
    _currentTurbo += (goal - _currentTurbo) * Clamp01(rate * dt);
  }

  // 10. Nitro.
  _inBoost = MovementControl && MovementControl->Boost() && !BlockControl;
}

float CarController::CurrentMotorTorque() const {
  return Engine.MotorTorqueFromRpmCurve.Evaluate(_engineRPM * 0.001f) *
         (1.0f + _currentTurbo * Engine.TurboAdditionalTorque) *
         (_inBoost ? 1.0f + Engine.BoostAdditionalPower : 1.0f) * (Steer.TCS > 0 ? _tcsMultiplayer : 1.0f);
}

}  // namespace game
