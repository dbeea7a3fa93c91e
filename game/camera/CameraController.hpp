#pragma once
// The player's chase camera rig: follows the car after every frame's updates,
// turns with its heading or flight, looks back when reversing, swings with
// slides, orbits on drag, leans with acceleration and shakes at speed.
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"
#include "game/camera/CameraPreset.hpp"
#include "game/vehicle/VehicleInitializable.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/foundation/Lasting.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class CameraDistanceRaycaster;

class CameraController : public VehicleInitializable {
 public:
  std::vector<CameraPreset> CameraPresets;
  engine::Ref<engine::GameObject> HorizontalRotation, VerticalRotation, CameraViewTransform, CameraShakeTransform,
      MainCamera;
  float ChangeCameraSpeed = 5;
  float DellayAfterMouseMove = 5;
  float DistanceToObstacle = 0.1f;
  float _boostOffset = 0;
  float _boostForwardTransitionTimeCoeff = 0, _boostBackTransitionTimeCoeff = 0;
  engine::Ref<engine::AudioSource> SpeedWindSource;
  float WindSoundStartSpeed = 20, WindSoundMaxSpeed = 100, WindSoundStartPitch = 0.4f, WindSoundMaxPitch = 1.5f;
  engine::Ref<CameraDistanceRaycaster> _distanceRaycaster;

  // The catalog's camera offset along the car's length for the player's current car.
  static inline LastingValue<std::function<float()>> CameraZOfCurrentCar{[] { return 0.0f; }};
  // The profile's remembered preset index.
  static inline LastingValue<std::function<int()>> LoadPresetIndex{[] { return 0; }};
  static inline LastingValue<std::function<void(int)>> SavePresetIndex{[](int) {}};
  // The next-camera key or gamepad button (the HUD's button calls SetNextCamera itself).
  static inline LastingValue<std::function<bool()>> NextCameraPressed;

  void Visit(engine::Archive& a) override;
  void Initialize(CarController& car) override;
  void SetNextCamera();
  void FixedUpdate() override;
  void LateUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void OnRacePrepare();

  glm::vec3 TargetPoint();
  engine::GameObject* PlayerCamera() const { return MainCamera.Get(); }
  const CameraPreset* ActivePreset() const { return _activePreset; }
  int ActivePresetIndex() const { return _activePresetIndex; }
  bool CameraWasRotatedManually() const { return _timerAfterMouseMove > 0; }
  float HorizontalTarget() const { return _targetHorizontalRotation; }
  float VerticalTarget() const { return _targetVerticalRotation; }

  // The yaw a slide of `velocityAngle` degrees swings the camera by.
  static float SlideYaw(float velocityAngle, float multiplier);

 private:
  void UpdateActiveCamera(bool fast);
  void StartSoftMove();
  engine::Routine SoftMove();
  void ApplyGForce();
  void FollowRotation(float dt);
  void UpdateEffects(float dt);
  void OnResetCar();
  glm::quat RootGoal() const;
  bool HasFirstPersonPoint() const;

  CameraPreset* _activePreset = nullptr;
  int _activePresetIndex = -1;
  engine::RoutineHandle _softCameraMovement;
  glm::vec3 _targetPoint{0.0f};
  std::uint64_t _currentFrame = ~0ull;
  glm::vec3 _localCameraPos{0.0f};
  glm::vec3 _targetShakeCameraPos{0.0f};
  float _timerAfterMouseMove = 0;
  float _targetHorizontalRotation = 0, _limitedHorizontalRotation = 0, _targetVerticalRotation = 0;
  float _smoothVelocityDelta = 0, _velocityDelta = 0, _prevVelocity = 0;
  float _boostTransitionTimer = 0;
  bool _prevBoostState = false, _boostTransitionNow = false, _boostBackTransition = false;
  bool _wasDragging = false;
  std::mt19937 _shakeRandom = GameRandom::Stream(20261222u);
  engine::Subscription _onReset;
};

}  // namespace game
