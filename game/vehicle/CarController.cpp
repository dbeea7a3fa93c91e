/*
 * Sets up the car's drivetrain from its configs and runs the physics step in a fixed order. Init()
 * builds the gear table, collects the drive wheels, applies upgrades and then shares the engine
 * torque among those wheels. Gears are numbered -1 for reverse, 0 for neutral and 1 upwards for
 * forward, and Ratio() turns that number into a table index. Both reset methods put the engine
 * back to minimum revs in neutral.
 */
#include "game/vehicle/CarController.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/DamageableObject.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {

STREETLINE_COMPONENT(CarController);

void CarController::Visit(engine::Archive& a) {
  VehicleController::Visit(a);
  a.Field("SteerWheel", SteerWheel);
  a.Field("SteerWheelMaxAngle", SteerWheelMaxAngle);
  a.Field("EngineDamageableObject", _engineDamageableObject);
  a.Field("_frontWheels", _frontWheels);
  a.Field("_rearWheels", _rearWheels);
  a.Field("_carSFX", _carSFX);
  a.Field("Engine", Engine);
  a.Field("Gearbox", Gearbox);
  a.Field("Steer", Steer);
  a.Field("_launchConfig", _launchConfig);
}

void CarController::Init() { Init(UpgradesSource ? UpgradesSource() : CarUpgrades{}); }

void CarController::Init(const CarUpgrades& upgrades) {
  VehicleController::Init();
  // A health source or driver set by code beforehand wins over the one found here.
  if (!EngineDamageableObject) EngineDamageableObject = _engineDamageableObject.Get();
  if (!MovementControl) MovementControl = GetComponent<IMovementControl>();
  // The customiser installs the wheel models and initialises the wheels; a
  // car spawned without one still needs working wheels.
  for (const auto& wheel : Wheels)
    if (wheel && !wheel->IsInited()) wheel->Init();
  BuildGearTable();
  // Cleared first so that a second Init() does not list a wheel twice.
  _driveWheels.clear();
  for (const auto& wheel : Wheels)
    if (wheel && wheel->DriveWheel) _driveWheels.push_back(wheel.Get());
  SetupSteering();
  ApplySettings(upgrades);
  // Must follow ApplySettings(), which scales the torque: 400 with an engine factor of 1.1 becomes
  // 440, or 220 for each of two drive wheels.
  _maxMotorTorque = _driveWheels.empty() ? 0.0f : Engine.MaxMotorTorque / static_cast<float>(_driveWheels.size());
  _boostAmount = Engine.BoostAmount;
}

void CarController::BuildGearTable() {
  _allGearsRatio.clear();
  // Slot 0 is reverse, slot 1 neutral, slot 2 first gear. With a main ratio of 4, reverse and
  // first ratios of 3 give -12, 0 and 12.
  _allGearsRatio.push_back(-Gearbox.ReversGearRatio * Gearbox.MainRatio);
  _allGearsRatio.push_back(0.0f);
  for (float ratio : Gearbox.GearsRatio) _allGearsRatio.push_back(ratio * Gearbox.MainRatio);
  ForgetUpShifts();
}

void CarController::ForgetUpShifts() {
  // One slot more than there are forward gears, so the gear number is the index. Infinity marks a
  // gear not yet left by an up-shift.
  _upShiftKph.assign(Gearbox.GearsRatio.size() + 1, std::numeric_limits<float>::infinity());
}

float CarController::Ratio(int gear) const {
  const int index = gear + 1;
  return index >= 0 && index < static_cast<int>(_allGearsRatio.size()) ? _allGearsRatio[index] : 0.0f;
}

void CarController::ApplySettings(const CarUpgrades& upgrades) {
  Engine.MaxMotorTorque *= upgrades.Engine * upgrades.Transmission;
  for (const auto& wheel : Wheels) {
    if (!wheel) continue;
    wheel->sidewaysStiffness *= upgrades.Suspension * upgrades.Tires;
    wheel->SwitchStiffness(true);
  }
}

// (a) vehicle, (b) engine, (c) transmission, (d) brakes, (e) steering, (f) steering-wheel model.
void CarController::FixedUpdate() {
  const float dt = engine::Time::FixedDeltaTime;
  if (BeforeStep) BeforeStep();
  VehicleStep();
  EngineStep(dt);
  MotorTorqueStep();
  GearboxStep(dt);
  BrakesStep();
  SteeringStep(dt);
  SteerWheelModel();
}

// Only X and Z are frozen, so the body can still move vertically. The player's own car is held but
// BlockControl stays false for it.
void CarController::SetBlockedControl(bool isBlocked) {
  if (engine::Rigidbody* body = RB())
    body->SetConstraints(isBlocked ? engine::RigidbodyConstraints::FreezePositionX |
                                         engine::RigidbodyConstraints::FreezePositionZ
                                   : engine::RigidbodyConstraints::None);
  BlockControl = isBlocked && !IsMyCar();
}

void CarController::ChangeLaunchState(bool state) {
  if (!state && _engineRPM < _launchConfig.RangeMaxRPM()) {
    _afterLaunch = true;
    // The wheel speed that matches the engine in first gear: 6000 rpm at ratio 12 gives 500. A
    // zero ratio gives 0 and avoids the division.
    const float first = std::abs(Ratio(1));
    _launchWheelAvgRPM = first > 0 ? _engineRPM / first : 0.0f;
  }
  _isLaunch = state;
  Gearbox.AutomaticGearBox = !state;
}

void CarController::EnableSounds(bool state) {
  if (engine::GameObject* sound = _carSFX.Get()) sound->SetActive(state);
}

void CarController::ResetEngine() {
  _engineRPM = Engine.MinRPM;
  SetGear(0);
  ForgetUpShifts();
  GetVehicleEvents().OnReset();
}

void CarController::ResetOnCurrentPos() {
  VehicleController::ResetOnCurrentPos();
  ResetEngine();
}

void CarController::ResetToRoad(const glm::vec3& position, const glm::quat& rotation) {
  VehicleController::ResetToRoad(position, rotation);
  ResetEngine();
}

void CarController::Backfire() {
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  // The draw comes before the listener check, so the random sequence advances the same with or
  // without listeners.
  if (uniform(_random) <= Engine.ProbabilityBackfire && BackFireAction.Count() > 0) BackFireAction.Raise();
}

float CarController::MeanDriveSlip() const {
  if (_driveWheels.empty()) return 0.0f;
  float sum = 0;
  for (const Wheel* wheel : _driveWheels) sum += wheel->ForwardSlipNormalized();
  return sum / static_cast<float>(_driveWheels.size());
}

}  // namespace game
