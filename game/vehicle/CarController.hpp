#pragma once
// The drivable car: engine with rev limiter and turbo, nitro, traction
// control, automatic gearbox, brakes with ABS, launch mode, and the steering
// stage with its yaw assists and the ESP switch. The player's car and the race
// bots use it alike; the driver is an IMovementControl.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/vehicle/CarUpgrades.hpp"
#include "game/vehicle/EngineConfig.hpp"
#include "game/vehicle/GearboxConfig.hpp"
#include "game/vehicle/IHealthSource.hpp"
#include "game/vehicle/IMovementControl.hpp"
#include "game/vehicle/IRotationControl.hpp"
#include "game/vehicle/LaunchConfig.hpp"
#include "game/vehicle/MainCarSettings.hpp"
#include "game/vehicle/SteerConfig.hpp"
#include "game/vehicle/VehicleController.hpp"
#include "game/vehicle/WheelPhysicsSettings.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class DamageableObject;

class CarController : public VehicleController {
 public:
  // Template fields.
  engine::Ref<engine::GameObject> SteerWheel;
  float SteerWheelMaxAngle = 90;
  std::vector<engine::Ref<Wheel>> _frontWheels;
  std::vector<engine::Ref<Wheel>> _rearWheels;
  engine::Ref<engine::GameObject> _carSFX;
  EngineConfig Engine;
  GearboxConfig Gearbox;
  SteerConfig Steer;
  LaunchConfig _launchConfig;
  // The engine's damageable part; absent reads as full health. The template
  // names it; code may also set any other health source.
  IHealthSource* EngineDamageableObject = nullptr;
  engine::Ref<DamageableObject> _engineDamageableObject;

  // The upgrade factors of the player's current car, from the profile. Unset: stock car.
  static inline LastingValue<std::function<CarUpgrades()>> UpgradesSource;

  // Inputs.
  IMovementControl* MovementControl = nullptr;
  IRotationControl* RotationControl = nullptr;
  bool BlockControl = false;
  // Called first in every physics step, before the driver is read (replays record and play here).
  std::function<void()> BeforeStep;

  // Diagnostics of the speed-test tool.
  bool startTimer = false;

  engine::Event<> BackFireAction;
  engine::Event<int> OnChangeGearAction;

  void Visit(engine::Archive& a) override;
  void Init() override;
  void Init(const CarUpgrades& upgrades);
  void FixedUpdate() override;

  void SetBlockedControl(bool isBlocked);
  void ChangeLaunchState(bool state);
  void EnableAbs(bool state) { Steer.ABS = state ? 1.0f : 0.0f; }
  void EnableEsp(bool isActive);
  void EnableSounds(bool state);
  void ResetOnCurrentPos() override;
  void ResetToRoad(const glm::vec3& position, const glm::quat& rotation) override;

  float EngineRPM() const { return _engineRPM; }
  float TargetRPM() const { return _targetRPM; }
  float EngineLoad() const { return _engineLoad; }
  float MaxRPM() const { return Engine.MaxRPM; }
  float MinRPM() const { return Engine.MinRPM; }
  float CurrentAcceleration() const { return _currentAcceleration; }
  float CurrentBrake() const { return _currentBrake; }
  float CurrentTurbo() const { return _currentTurbo; }
  bool InBoost() const { return _inBoost; }
  bool InHandBrake() const { return MovementControl && MovementControl->HandBrake() && !BlockControl; }
  float BoostAmount() const { return _boostAmount; }
  float TCSMultiplayer() const { return _tcsMultiplayer; }
  float EngineHealth() const { return EngineDamageableObject ? EngineDamageableObject->HealthPercent() : 1.0f; }
  float CurrentMotorTorque() const;
  int CurrentGear() const { return _currentGear; }
  int CurrentGearIndex() const { return _currentGear + 1; }
  bool InChangeGear() const { return _changeGearTimer > 0; }
  int ForwardGears() const { return static_cast<int>(Gearbox.GearsRatio.size()); }
  const LaunchConfig& Launch() const { return _launchConfig; }
  float MaxMotorTorquePerWheel() const { return _maxMotorTorque; }
  const std::vector<Wheel*>& DriveWheels() const { return _driveWheels; }
  const std::vector<Wheel*>& SteeringWheels() const { return _steeringWheels; }
  float CurrentSteerAngle() const { return _currentSteerAngle; }
  float PrevSteerAngle() const { return _prevSteerAngle; }
  bool EspActive() const { return _espActive; }
  // ratio(gear): the overall ratio of a gear, 0 outside the table.
  float Ratio(int gear) const;

 private:
  void BuildGearTable();
  void ForgetUpShifts();
  bool SlowerThanWhenLeaving(int gear) const;
  void ApplySettings(const CarUpgrades& upgrades);
  void SetupSteering();
  void EngineStep(float dt);
  void MotorTorqueStep();
  void GearboxStep(float dt);
  void BrakesStep();
  void SteeringStep(float dt);
  void YawHelp(float horizontal, float dt);
  void SteerWheelModel();
  void NextGear();
  void PrevGear();
  void SetGear(int gear);
  void Backfire();
  float MeanDriveSlip() const;
  float Horizontal() const;
  void ResetEngine();

  // Engine.
  float _engineRPM = 0;
  float _targetRPM = 0;
  float _engineLoad = 0;
  float _currentAcceleration = 0;
  float _currentBrake = 0;
  float _currentTurbo = 0;
  bool _inBoost = false;
  float _boostAmount = 0;
  float _tcsMultiplayer = 1;
  float _maxMotorTorque = 0;
  float _cutOffTimer = 0;
  bool _inCutOff = false;
  bool _isLaunch = false;
  bool _afterLaunch = false;
  float _launchWheelAvgRPM = 0;
  // Gearbox.
  std::vector<float> _allGearsRatio;
  int _currentGear = 0;
  float _changeGearTimer = 0;
  // Road speed (km/h) at the last up-shift out of each forward gear, by gear.
  std::vector<float> _upShiftKph;
  std::vector<Wheel*> _driveWheels;
  int _forwardSlipFrames = 0;
  // Steering.
  std::vector<Wheel*> _steeringWheels;
  float _currentSteerAngle = 0;
  float _prevSteerAngle = 0;
  bool _espActive = true;
  SteerConfig _initialSteering;
  float _steerWheelStartXAngle = 0;
  MainCarSettings _driftSettings;
  WheelPhysicsSettings _frontDriftSettings;
  WheelPhysicsSettings _rearDriftSettings;
  bool _hasFrontDrift = false;
  bool _hasRearDrift = false;
  // Backfires are random; a fixed seed per car keeps runs repeatable.
  std::mt19937 _random = GameRandom::Stream(20240601u);
};

}  // namespace game
