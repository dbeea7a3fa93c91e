// The steering stage of the car's physics step: speed-limited steering with
// automatic counter-steer, the yaw helps of ESP and drift mode, pivoting on
// the spot, the steering-wheel model and the ESP switch.
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/Wheel.hpp"
#include "game/foundation/MathHelpers.hpp"

namespace game {
namespace {
constexpr const char* kDriftSteer = "CarSettings/Main/Drift";
constexpr const char* kFrontDrift = "CarSettings/WheelColliders/FrontDrift";
constexpr const char* kRearDrift = "CarSettings/WheelColliders/RearDrift";
}  // namespace

// Builds what the later steering calls rely on. The list is cleared first, so a second call does
// not enter a wheel twice; it holds plain pointers into Wheels and has to be rebuilt when Wheels
// changes.
void CarController::SetupSteering() {
  _steeringWheels.clear();
  for (const auto& wheel : Wheels)
    if (wheel && wheel->IsSteeringWheel()) _steeringWheels.push_back(wheel.Get());
  if (engine::GameObject* model = SteerWheel.Get()) {
    // fmod keeps the sign of its input, so a tilt of -30 degrees stays -30 here and is stored as
    // 330.
    const float x = std::fmod(model->GetTransform().LocalEulerAngles().x, 360.0f);
    _steerWheelStartXAngle = x < 0 ? x + 360.0f : x;
  }
  if (!engine::Resources::LoadSettings(kDriftSteer, _driftSettings))
    engine::log::Warning("[CarController::Init] Drift settings '{0}' missing, using defaults", kDriftSteer);
  // Without a drift tyre set-up an axle keeps its own tyres in drift mode.
  _hasFrontDrift = WheelPhysicsSettings::Load(kFrontDrift, _frontDriftSettings);
  _hasRearDrift = WheelPhysicsSettings::Load(kRearDrift, _rearDriftSettings);
  // EnableEsp(true) puts these values back, so they must be taken while Steer still holds the
  // normal set-up. Running this in drift mode would store the drift values as the normal ones.
  _initialSteering = SteerConfig{};
  _initialSteering.MaxSteerAngle = Steer.MaxSteerAngle;
  _initialSteering.HelpDriftIntensity = Steer.HelpDriftIntensity;
  _initialSteering.MaxSpeedForMaxAngularHelp = Steer.MaxSpeedForMaxAngularHelp;
  _initialSteering.TCS = Steer.TCS;
}

// A blocked car reads as hands off the wheel, so SteeringStep brings the wheels back at its usual
// rate instead of snapping them. BrakesStep uses the same value to share grip between braking and
// cornering.
float CarController::Horizontal() const { return MovementControl && !BlockControl ? MovementControl->Horizontal() : 0.0f; }

void CarController::SteeringStep(float dt) {
  engine::Rigidbody* body = RB();
  const float h = Horizontal();
  const float m = Steer.MaxSteerAngle;
  const float angle = VelocityAngle();
  const float absAngle = std::abs(angle);
  const float speed = SpeedInMps();

  const bool assist =
      absAngle > 0.001f && absAngle < Steer.MaxVelocityAngleForHelp && speed > Steer.MinSpeedForHelp && CurrentGear() > 0;
  float a = 0;
  if (assist) {
    const bool steeringWheelGrounded =
        std::any_of(_steeringWheels.begin(), _steeringWheels.end(), [](const Wheel* w) { return w->IsGrounded(); });
    if (steeringWheelGrounded) YawHelp(h, dt);
    // Counter-steer turns the wheels toward the direction of travel, and the driver's input is
    // added to it below. With an angle of 20, an intensity of 0.5 and a lock of 30 this gives 10;
    // full opposite input without a speed limit then makes the goal 10 - 30 = -20.
    a = std::clamp(angle * Steer.HelpDriftIntensity, -m, m);
  } else if (body && speed < Steer.MinSpeedForHelp && _currentAcceleration > 0 && _currentBrake > 0) {
    // Both pedals at a standstill: the car pivots on the spot.
    glm::vec3 w = body->AngularVelocity();
    // The yaw rate is replaced, not added to, so with the steering centred the pivot stops at
    // once.
    w.y = Steer.HandBrakeAngularHelpCurve.Evaluate(std::abs(w.y)) * h * 5.0f;
    body->SetAngularVelocity(w);
  }

  // The change of the velocity angle since the last step, scaled to the lock: with a lock of 45, a
  // change of 2 degrees gives 1 degree of steer. It is added after MoveTowards, so the rate limit
  // does not hold it back.
  const float b = speed < 1 || absAngle >= 90 ? 0.0f : (angle - PrevVelocityAngle()) * m / 90.0f;
  // This factor narrows the driver's share of the goal and also slows the steering rate below: at
  // 0.5 both are halved.
  const float k =
      Steer.EnableSteerLimit && speed >= 1 && absAngle < 90 ? Steer.SteerLimitCurve.Evaluate(speed) : 1.0f;
  const float goal = std::clamp(a + k * h * m, -m, m);

  // True when the last move brought the wheels closer to the velocity angle without reaching it,
  // as in 10, then 5, with the angle at 0. It needs the previous angle, so it must come before
  // that is overwritten below.
  const bool towardVelocity = (_prevSteerAngle > _currentSteerAngle && _currentSteerAngle > angle) ||
                              (_prevSteerAngle < _currentSteerAngle && _currentSteerAngle < angle);
  const AnimationCurve& curve =
      !assist || towardVelocity ? Steer.SteerChangeSpeedToVelocity : Steer.SteerChangeSpeedFromVelocity;
  const float rate = curve.Evaluate(std::abs(angle - _currentSteerAngle));

  _prevSteerAngle = _currentSteerAngle;
  _currentSteerAngle = MoveTowards(_currentSteerAngle, goal, k * rate * dt);
  // The added term can push the angle past the lock, hence the second clamp. The sum is kept, so
  // the next step starts from it and works back toward the goal.
  _currentSteerAngle = std::clamp(b + _currentSteerAngle, -m, m);
  for (Wheel* wheel : _steeringWheels) wheel->SetSteerAngle(_currentSteerAngle);
}

// Sets the yaw rate directly instead of applying a torque, so the car's mass does not weaken the
// help. The help carries the sign of the input and reaches full strength at
// MaxSpeedForMaxAngularHelp.
void CarController::YawHelp(float horizontal, float dt) {
  engine::Rigidbody* body = RB();
  if (!body) return;
  glm::vec3 w = body->AngularVelocity();
  const float y = w.y;
  const float angle = VelocityAngle();
  const float absAngle = std::abs(angle);
  const float k = horizontal * Clamp01(SpeedInMps() / Steer.MaxSpeedForMaxAngularHelp);
  float help = 0;
  if (_espActive) {
    // ESP helps when input and velocity angle have opposite signs or one is zero; drift mode uses
    // the mirrored test.
    if (horizontal * angle <= 0 && absAngle < 150) {
      float fromAngle = Steer.angularFromAngle.Evaluate(absAngle) * Steer.angularFromAngleMultiplier;
      // A curve result of zero or less becomes the neutral factor 1, so it can neither cancel nor
      // reverse the help.
      if (fromAngle <= 0) fromAngle = 1;
      float fromAngular = Steer.angularFromAngular.Evaluate(std::abs(y)) * Steer.angularFromAngularMultiplier;
      if (fromAngular <= 0) fromAngular = 1;
      help = k * fromAngle * Steer.totalMultiplier * fromAngular;
    }
    // Nobody asks for a turn: the yaw left over from the last one is taken out.
    if (horizontal == 0) help -= y * Clamp01(Steer.espStraightYawDamping * dt);
  } else if (horizontal * angle >= 0 && absAngle < 150) {
    // Flipping the yaw sign by side lets slides to the left and right share one curve. The help
    // grows with the slide: half at 30 degrees, full from 60.
    help = k * Steer.DriftResistanceCurve.Evaluate(angle < 0 ? y : -y) * Clamp01(absAngle / 60.0f);
  }
  // The same curve serves the pivot in SteeringStep, which reads it at positive yaw; here it is
  // read at negative values, so an edit to either half affects a different manoeuvre.
  if (InHandBrake()) help += k * Steer.HandBrakeAngularHelpCurve.Evaluate(-std::abs(y));
  float newY = y + help;
  if (_espActive && Steer.enableAngularLimit) newY = std::clamp(newY, -Steer.maxAngular, Steer.maxAngular);
  w.y = newY;
  body->SetAngularVelocity(w);
}

// Shows the steer angle in proportion: 15 of 30 degrees with a SteerWheelMaxAngle of 180 turns the
// model by 90. The starting tilt is the left factor, so the turn is about the tilted column. A
// zero lock is left out because it is the divisor.
void CarController::SteerWheelModel() {
  engine::GameObject* model = SteerWheel.Get();
  if (!model || Steer.MaxSteerAngle == 0) return;
  const float turn = _currentSteerAngle / Steer.MaxSteerAngle * SteerWheelMaxAngle;
  model->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(_steerWheelStartXAngle), glm::vec3(1, 0, 0)) *
                                         glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, -1)));
}

// Overwrites the live Steer values, so SetupSteering must have run first. ABS and the curves stay
// the same in both modes.
void CarController::EnableEsp(bool isActive) {
  _espActive = isActive;
  if (isActive) {
    Steer.MaxSteerAngle = _initialSteering.MaxSteerAngle;
    Steer.HelpDriftIntensity = _initialSteering.HelpDriftIntensity;
    Steer.MaxSpeedForMaxAngularHelp = _initialSteering.MaxSpeedForMaxAngularHelp;
    Steer.TCS = _initialSteering.TCS;
  } else {
    const SteerSettings& drift = _driftSettings.Steer();
    Steer.MaxSteerAngle = drift.MaxAngle();
    Steer.HelpDriftIntensity = drift.HelpDriftIntensity();
    Steer.MaxSpeedForMaxAngularHelp = drift.MaxSpeedForMaxAngularHelp();
    Steer.TCS = drift.TCS();
  }
  for (const auto& wheel : _frontWheels)
    if (wheel) wheel->ChangeSettings(isActive || !_hasFrontDrift ? nullptr : &_frontDriftSettings);
  for (const auto& wheel : _rearWheels)
    if (wheel) wheel->ChangeSettings(isActive || !_hasRearDrift ? nullptr : &_rearDriftSettings);
}

}  // namespace game
