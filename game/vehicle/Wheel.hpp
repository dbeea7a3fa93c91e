#pragma once
// One wheel of a car. It drives the wheel collider on its object: passes on
// motor, brake and steering commands, rewrites the tyre stiffness every step
// from the ground, the tyre mode and its own spin, measures slip, suspension
// travel and temperature, pushes the anti-roll force and animates the model.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "game/vehicle/MoveableDO.hpp"
#include "game/vehicle/WheelPhysicsSettings.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

struct SurfaceConfig;
class VehicleController;

class Wheel : public MoveableDO {
 public:
  static constexpr float TEMPERATURE_CHANGE_SPEED = 0.1f;
  static constexpr float BRAKE_SPEED = 2.0f;
  static constexpr float GRIP_STIFFNESS_COEFF = 1.0f;
  static constexpr float DRIFT_STIFFNESS_COEFF = 0.5f;

  // Template fields.
  float SteerPercent = 0;
  bool DriveWheel = false;
  float MaxBrakeTorque = 1500;
  bool HandBrakeWheel = false;
  engine::Ref<engine::GameObject> WheelView;
  engine::Ref<engine::GameObject> WheelHub;
  float MaxVisualDamageAngle = 5;
  float AntiRollBar = 0;
  engine::Ref<Wheel> AntiRollWheel;
  float MaxSuspensionWheelAngle = 0;
  bool DependentSuspension = false;
  float forwardStiffness = 1;
  float sidewaysStiffness = 1;

  // A wheel takes kerbs and landings all day: only a run of hard crashes at it tears it off.
  Wheel() { Health = 400; }

  void Visit(engine::Archive& a) override;

  // Installs the wheel (again after its model changed).
  void Init();
  bool IsInited() const { return _collider != nullptr; }

  // Drivetrain and steering commands.
  void SetMotorTorque(float motorTorque, bool forceSetTorque = false);
  void SetSteerAngle(float steerAngle);
  void SetHandBrake(bool handBrake);
  void SetBrakeTorque(float brakeTorque);
  // The brake the collider applies now, as a share of MaxBrakeTorque (it ramps toward the requested one).
  float AppliedBrake() const;
  // The brake share at which this tyre, on its present load, is at its grip peak (0 in the air).
  float PeakGripBrake() const;
  void SwitchStiffness(bool state);
  // A whole collider set-up; null puts back the one captured at Init.
  void ChangeSettings(const WheelPhysicsSettings* newSettings);

  // Losing the wheel when crashes take its health, and getting it back at a repair.
  void DoDeath() override;
  void Restore() override;
  bool IsDetached() const { return _detached; }

  bool IsSteeringWheel() const;
  float CurrentForwardSlip() const { return _currentForwardSlip; }
  float CurrentSidewaysSlip() const { return _currentSidewaysSlip; }
  float ForwardSlipNormalized() const { return _forwardSlipNormalized; }
  float SidewaysSlipNormalized() const { return _sidewaysSlipNormalized; }
  float SlipNormalized() const { return _slipNormalized; }
  float SuspensionPos() const { return _suspensionPos; }
  float PrevSuspensionPos() const { return _prevSuspensionPos; }
  float SuspensionPosDiff() const { return _suspensionPosDiff; }
  float WheelTemperature() const { return _wheelTemperature; }
  const glm::vec3& HitPoint() const { return _hitPoint; }
  engine::WheelHit GetHit() const { return _hit; }
  engine::WheelCollider* Collider() const { return _collider; }
  float RPM() const;
  float Radius() const;
  bool IsGrounded() const;
  const SurfaceConfig& CurrentSurfaceConfig() const { return *_currentSurfaceConfig; }
  void SetCurrentSurfaceConfig(const SurfaceConfig* config);
  static const SurfaceConfig& DefaultSurfaceConfig();
  float ForwardStiffness() const { return _groundStiffness * _currentForwardStiffness; }
  float SidewaysStiffness() const { return _groundStiffness * _currentSidewaysStiffness; }
  bool HasForwardSlip() const;
  bool HasSideSlip() const;
  bool StopEmitFX = false;

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ReadPose();
  float SuspensionFormula() const;
  void UpdateStiffness();
  void UpdateBrake(float dt);
  void UpdateAntiRoll();
  void AnimateModel(float dt);
  void OnVehicleResetAction();
  engine::Rigidbody* CarBody() const;

  VehicleController* vehicle = nullptr;
  engine::WheelCollider* _collider = nullptr;
  engine::WheelHit _hit;
  glm::vec3 Position{0.0f};
  glm::quat Rotation{1, 0, 0, 0};
  float currentRotateAngle = 0;
  const SurfaceConfig* _currentSurfaceConfig = nullptr;
  WheelPhysicsSettings _initialSettings;
  glm::vec3 _localPosition{0.0f};
  glm::quat _initialRotation{1, 0, 0, 0};
  glm::quat _customizeSettingsRotation{1, 0, 0, 0};
  float _currentBrakeTorque = 0;
  float _groundStiffness = 1;
  float _currentForwardStiffness = 1;
  float _currentSidewaysStiffness = 1;
  float _initialRadius = 0;
  bool _detached = false;
  engine::Rigidbody* _viewRigidBody = nullptr;

  float _currentForwardSlip = 0;
  float _currentSidewaysSlip = 0;
  float _forwardSlipNormalized = 0;
  float _sidewaysSlipNormalized = 0;
  float _slipNormalized = 0;
  float _suspensionPos = 0;
  float _prevSuspensionPos = 0;
  float _suspensionPosDiff = 0;
  float _wheelTemperature = 0;
  glm::vec3 _hitPoint{0.0f};
  engine::Subscription _resetSubscription;
};

}  // namespace game
