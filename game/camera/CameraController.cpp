/*
 * Places a chase or first-person camera on a rig of separate transforms: this object follows the
 * car's position and heading, others add yaw and pitch, and the view transform holds the preset's
 * offset. Fixed steps measure how the car's speed changes, and the late update applies rotation,
 * position, lean, wind sound and shake, in that order. Initialize has to complete before the
 * regular updates do anything, as they read the active preset without a null check. Switching
 * presets glides the view over in a routine, while starting up or a race being prepared snaps it.
 */
#include "game/camera/CameraController.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/camera/CameraDistanceRaycaster.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/foundation/MathHelpers.hpp"

namespace game {

STREETLINE_COMPONENT(CameraController);

namespace {

// The share of the swing kept in a frame is 1 - dt * rate, so a frame of 0.02 s keeps 98%.
constexpr float kSwingSettleRate = 1.0f;  // per second

// A near-zero vector has no heading and would turn into NaN when normalised, so it yields the
// identity rotation (w comes first).
glm::quat LookRotation(glm::vec3 forward) {
  if (glm::dot(forward, forward) < 1e-10f) return {1, 0, 0, 0};
  return glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0));
}

// The clamp makes a long frame land on the goal instead of swinging past it.
glm::quat Towards(const glm::quat& from, const glm::quat& to, float t) { return glm::slerp(from, to, Clamp01(t)); }

glm::quat AboutUp(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat AboutRight(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

}  // namespace

void CameraController::Visit(engine::Archive& a) {
  a.Field("CameraPresets", CameraPresets);
  a.Field("HorizontalRotation", HorizontalRotation);
  a.Field("VerticalRotation", VerticalRotation);
  a.Field("CameraViewTransform", CameraViewTransform);
  a.Field("CameraShakeTransform", CameraShakeTransform);
  a.Field("MainCamera", MainCamera);
  a.Field("ChangeCameraSpeed", ChangeCameraSpeed);
  a.Field("DellayAfterMouseMove", DellayAfterMouseMove);
  a.Field("DistanceToObstacle", DistanceToObstacle);
  a.Field("_boostOffset", _boostOffset);
  a.Field("_boostForwardTransitionTimeCoeff", _boostForwardTransitionTimeCoeff);
  a.Field("_boostBackTransitionTimeCoeff", _boostBackTransitionTimeCoeff);
  a.Field("SpeedWindSource", SpeedWindSource);
  a.Field("WindSoundStartSpeed", WindSoundStartSpeed);
  a.Field("WindSoundMaxSpeed", WindSoundMaxSpeed);
  a.Field("WindSoundStartPitch", WindSoundStartPitch);
  a.Field("WindSoundMaxPitch", WindSoundMaxPitch);
  a.Field("_distanceRaycaster", _distanceRaycaster);
}

bool CameraController::HasFirstPersonPoint() const { return Car && Car->FirstPersonCameraPos; }

void CameraController::Initialize(CarController& car) {
  Car = &car;
  for (auto& preset : CameraPresets) preset.Init();
  // Leaves IsInitialized false, so the update methods stay idle without presets.
  if (CameraPresets.empty()) return;
  // The stored index may not fit the present list, so it is forced into range.
  _activePresetIndex = std::clamp(LoadPresetIndex(), 0, int(CameraPresets.size()) - 1);
  // Needs Car already set, since the preset's placement depends on the car's size and eye point.
  UpdateActiveCamera(true);
  GetTransform().SetPosition(TargetPoint());
  GetTransform().SetRotation(car.GetTransform().Rotation());
  if (HorizontalRotation) HorizontalRotation->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  if (VerticalRotation) VerticalRotation->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  _onReset = car.GetVehicleEvents().onReset.Subscribe([this] { OnResetCar(); });
  if (_distanceRaycaster) _distanceRaycaster->SetIgnoredBody(car.RB());
  IsInitialized = true;
}

// With fast set, the view jumps to the preset; without it, only the preset pointer is refreshed. A
// first-person preset on a car without an eye point passes on to SetNextCamera, which glides
// instead of jumping.
void CameraController::UpdateActiveCamera(bool fast) {
  _activePreset = &CameraPresets[std::size_t(_activePresetIndex)];
  if (_activePreset->IsFirstPerson && !HasFirstPersonPoint()) {
    SetNextCamera();
    return;
  }
  if (!fast) return;
  if (_activePreset->EnableRotation) {
    _targetHorizontalRotation = _targetVerticalRotation = 0;
    if (HorizontalRotation) HorizontalRotation->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (VerticalRotation) VerticalRotation->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
  if (!CameraViewTransform) return;
  engine::Transform& view = CameraViewTransform->GetTransform();
  if (_activePreset->IsFirstPerson) {
    view.SetLocalPosition(glm::vec3(0.0f));
    view.SetLocalRotation(glm::quat(1, 0, 0, 0));
    _localCameraPos = glm::vec3(0.0f);
  } else {
    // The preset's placement for this car's size, moved along the car by the catalog's offset.
    view.SetLocalPosition(_activePreset->GetLocalPosition(Car->Size()) + glm::vec3(0, 0, CameraZOfCurrentCar()));
    view.SetLocalRotation(_activePreset->GetLocalRotation(Car->Size()));
    // The resting place of the view, to which ApplyGForce adds its speed offset and lean.
    _localCameraPos = view.LocalPosition();
  }
}

void CameraController::SetNextCamera() {
  if (CameraPresets.empty()) return;
  // A list of first-person presets only, on a car without an eye point, must not spin forever.
  for (std::size_t tries = 0; tries < CameraPresets.size(); ++tries) {
    // Wraps at the end of the list: with three presets, index 2 is followed by 0.
    _activePresetIndex = (_activePresetIndex + 1) % int(CameraPresets.size());
    const CameraPreset& next = CameraPresets[std::size_t(_activePresetIndex)];
    if (!next.IsFirstPerson || HasFirstPersonPoint()) break;
  }
  _activePreset = &CameraPresets[std::size_t(_activePresetIndex)];
  _limitedHorizontalRotation = 0;
  if (HorizontalRotation) HorizontalRotation->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  SavePresetIndex(_activePresetIndex);
  StartSoftMove();
  if (_distanceRaycaster) _distanceRaycaster->Reinit();
}

void CameraController::StartSoftMove() {
  // Stops a glide still under way, so two routines do not pull the view towards different presets.
  _softCameraMovement.Stop();
  _softCameraMovement = StartRoutine(SoftMove());
}

engine::Routine CameraController::SoftMove() {
  if (!CameraViewTransform || !Car) co_return;
  engine::Transform& view = CameraViewTransform->GetTransform();
  const glm::vec3 targetPosition = _activePreset->GetLocalPosition(Car->Size());
  const glm::quat targetRotation = _activePreset->GetLocalRotation(Car->Size());
  for (;;) {
    co_await engine::EndOfFrame{};
    const glm::vec3 d = view.LocalPosition() - targetPosition;
    // Done within about 1e-5 of the position. The absolute value is needed because a quaternion
    // and its negative are the same rotation, so a dot product of -1 is a match too.
    if (glm::dot(d, d) < 9.9999994e-11f && std::abs(glm::dot(view.LocalRotation(), targetRotation)) > 0.999999f)
      co_return;
    const float t = Clamp01(ChangeCameraSpeed * engine::Time::DeltaTime());
    view.SetLocalPosition(glm::mix(view.LocalPosition(), targetPosition, t));
    view.SetLocalRotation(glm::slerp(view.LocalRotation(), targetRotation, t));
    _localCameraPos = view.LocalPosition();
    ApplyGForce();
  }
}

// Worked out once per frame number and reused by later calls in that frame. Without a car or its
// body it returns the rig's present position, so the camera stays put.
glm::vec3 CameraController::TargetPoint() {
  if (_currentFrame == engine::Time::FrameCount()) return _targetPoint;
  _currentFrame = engine::Time::FrameCount();
  if (!Car || !Car->RB()) {
    _targetPoint = GetTransform().Position();
  } else if (_activePreset && _activePreset->IsFirstPerson && Car->FirstPersonCameraPos) {
    _targetPoint = Car->FirstPersonCameraPos->GetTransform().Position();
  } else {
    _targetPoint = Car->GetTransform().TransformPoint(Car->Bounds().center);
  }
  return _targetPoint;
}

void CameraController::FixedUpdate() {
  if (!IsInitialized || !_activePreset->EnableGForceOffset) return;
  // The change in speed over one fixed step, so it has to be taken before _prevVelocity is
  // overwritten below.
  _velocityDelta = Car->SpeedInMps() - _prevVelocity;
  // Low-pass filter that hides jolts: a GForceLerp of 5 at a 0.02 s step closes a tenth of the
  // gap.
  _smoothVelocityDelta += (_velocityDelta - _smoothVelocityDelta) * Clamp01(_activePreset->GForceLerp * engine::Time::FixedDeltaTime);
  _prevVelocity = Car->SpeedInMps();
}

void CameraController::ApplyGForce() {
  if (!_activePreset || !_activePreset->EnableGForceOffset || !CameraViewTransform || !Car) return;
  const bool boost = Car->InBoost();
  const float s = boost ? _boostOffset * Car->SpeedInMps() : Car->SpeedInMps();
  const glm::vec3 offset = _activePreset->VelocityOffset;
  // Positive while speeding up. It is subtracted from z below, so with positive multipliers
  // acceleration pulls the view back and braking pushes it forward.
  const float lean = _smoothVelocityDelta *
                     (_smoothVelocityDelta > 0 ? _activePreset->AccelerationGForceMultiplier : _activePreset->BrakeGForceMultiplier);
  const glm::vec3 goal{_localCameraPos.x + offset.x * s, _localCameraPos.y + offset.y * s,
                       _localCameraPos.z + offset.z * s - lean};
  // Turning the boost on or off changes the goal abruptly, so both edges start a blend instead of
  // letting the view jump.
  if (boost != _prevBoostState) {
    _boostTransitionNow = true;
    // True when the boost has just begun; it selects which of the two rates drives the timer.
    _boostBackTransition = boost;
  }
  engine::Transform& view = CameraViewTransform->GetTransform();
  if (!_boostTransitionNow) {
    view.SetLocalPosition(goal);
  } else {
    // The coefficient is a rate per second: 2 finishes the blend in half a second.
    _boostTransitionTimer +=
        (_boostBackTransition ? _boostBackTransitionTimeCoeff : _boostForwardTransitionTimeCoeff) * engine::Time::DeltaTime();
    view.SetLocalPosition(glm::mix(view.LocalPosition(), goal, Clamp01(_boostTransitionTimer)));
    if (_boostTransitionTimer >= 1) {
      _boostTransitionTimer = 0;
      _boostTransitionNow = false;
    }
  }
  _prevBoostState = boost;
}

// Up to 90 degrees the slide angle is scaled by m, and from there it grows to the full angle at
// 180, so a spun car is seen from its direction of travel. For a = 120 and m = 0.5, it is 60 + 60
// / 3 = 80.
float CameraController::SlideYaw(float a, float m) {
  return a * m + (a - a * m) * Clamp01((std::abs(a) - 90.0f) / 90.0f);
}

void CameraController::Update() {
  // The next-camera key; the HUD's button calls SetNextCamera too.
  if (IsInitialized && NextCameraPressed && NextCameraPressed()) SetNextCamera();
}

glm::quat CameraController::RootGoal() const {
  const CameraPreset& p = *_activePreset;
  engine::Transform& car = Car->GetTransform();
  if (p.IsFirstPerson && Car->FirstPersonCameraPos) return Car->FirstPersonCameraPos->GetTransform().Rotation();
  if (p.OnlyYRotation) {
    // Dropping the height keeps the horizon level on slopes.
    glm::vec3 f = car.Forward();
    f.y = 0;
    return LookRotation(f);
  }
  glm::vec3 d;
  const glm::vec3 velocity = Car->RB() ? Car->RB()->Velocity() : glm::vec3(0.0f);
  // In the air the camera looks along the flight, not the nose, so a tumbling car does not spin
  // the view. The length test keeps the normalise below away from zero.
  if (!Car->VehicleIsGrounded() && Car->SpeedInMps() > 1 && Car->SpeedInKph() > 0.1f && glm::length(velocity) > 1e-4f) {
    d = velocity;
    // Halves the downward part of a fall, while a climb keeps more of it: a unit height of 0.6 is
    // scaled by 0.8.
    d.y *= 0.5f + 0.5f * Clamp01(glm::normalize(d).y);
  } else {
    d = car.Forward();
    // Softens climbs and flattens descents: a nose height of 0.5 becomes 0.25, and a negative one
    // becomes 0.
    d.y *= Clamp01(d.y);
  }
  return LookRotation(d);
}

void CameraController::FollowRotation(float dt) {
  const CameraPreset& p = *_activePreset;
  engine::Transform& root = GetTransform();
  if (!p.EnableRotation) {
    // Clears any manual or slide angle, so it does not carry over to a preset that allows
    // rotation.
    _targetHorizontalRotation = _targetVerticalRotation = 0;
    root.SetRotation(Towards(root.Rotation(), glm::quat(1, 0, 0, 0), p.SetRotationSpeed * dt));
    return;
  }
  const IRotationControl* rotation = Car->RotationControl;
  if (rotation && rotation->IsRotatingNow()) {
    // Once the hold time has run out, a new manual turn starts from straight ahead and not from
    // the automatic slide angle.
    if (_timerAfterMouseMove <= 0) _targetHorizontalRotation = _targetVerticalRotation = 0;
    _targetHorizontalRotation += rotation->Delta().x;
    _targetVerticalRotation = std::clamp(_targetVerticalRotation - rotation->Delta().y, p.MinVerticalAngle, p.MaxVerticalAngle);
    // Restarted while the player is turning the view; after that the angles hold still until it
    // has counted down.
    _timerAfterMouseMove = DellayAfterMouseMove;
  } else if (_timerAfterMouseMove > 0) {
    _timerAfterMouseMove -= dt;
  } else {
    // Stays 0 in the air or at a standstill, which brings the view back behind the car.
    float h = 0;
    if (Car->SpeedInKph() > 0.1f && Car->VehicleIsGrounded()) {
      // Reverse gear looks backwards.
      if (Car->CurrentGear() < 0) {
        h = 180;
        // With the eye point right of the car's middle, the head turns the other way round.
        if (p.IsFirstPerson && Car->FirstPersonCameraPos && Car->FirstPersonCameraPos->GetTransform().LocalPosition().x > 0)
          h = -180;
      } else if (Car->SpeedInMps() > 1) {
        h = SlideYaw(Car->VelocityAngle(), p.AdditionalRotationMultiplier);
      } else {
        // Slow: the last swing eases back behind the car, so a crash's rebound
        // does not leave the camera looking at the bonnet.
        h = _targetHorizontalRotation * Clamp01(1.0f - dt * kSwingSettleRate);
      }
    }
    _targetHorizontalRotation = h;
    _targetVerticalRotation = 0;
  }
  root.SetRotation(Towards(root.Rotation(), RootGoal(), p.SetRotationSpeed * dt));
}

void CameraController::LateUpdate() {
  if (!IsInitialized || !Car) return;
  const float dt = engine::Time::DeltaTime();
  const CameraPreset& p = *_activePreset;
  FollowRotation(dt);
  const float t = Clamp01(p.SetRotationSpeed * dt);
  if (HorizontalRotation) {
    engine::Transform& yaw = HorizontalRotation->GetTransform();
    if (p.IsFirstPerson) {
      const float limit = std::clamp(_targetHorizontalRotation, -p.LookingBackLimitAngle, p.LookingBackLimitAngle);
      // Eased as a plain number, not as a quaternion, so the sign decides which way the head
      // turns; a slerp takes the shorter arc and would lose that choice.
      _limitedHorizontalRotation += (limit - _limitedHorizontalRotation) * t;
      yaw.SetLocalRotation(AboutUp(_limitedHorizontalRotation));
      // Slides the eye sideways in step with the turn, reaching the full offset at the limit: with
      // a limit of 120, a turn of 60 gives half of it. The limit must not be zero.
      yaw.SetLocalPosition({p.LookingBackXOffset * _limitedHorizontalRotation / p.LookingBackLimitAngle, 0, 0});
    } else {
      yaw.SetLocalRotation(glm::slerp(yaw.LocalRotation(), AboutUp(_targetHorizontalRotation), t));
    }
  }
  if (VerticalRotation) {
    engine::Transform& pitch = VerticalRotation->GetTransform();
    pitch.SetLocalRotation(glm::slerp(pitch.LocalRotation(), AboutRight(_targetVerticalRotation), t));
  }
  GetTransform().SetPosition(TargetPoint());
  ApplyGForce();
  UpdateEffects(dt);
}

void CameraController::UpdateEffects(float dt) {
  const CameraPreset& p = *_activePreset;
  const float speed = Car->SpeedInMps();
  if (auto* wind = SpeedWindSource.Get()) {
    const float span = WindSoundMaxSpeed - WindSoundStartSpeed;
    // Equal start and maximum speeds would divide by zero, so the wind is then silent.
    const float a = span == 0 ? 0 : Clamp01((speed - WindSoundStartSpeed) / span);
    // Started when first audible; at lower speeds it is not stopped but turned down to zero
    // volume.
    if (a > 0 && !wind->IsPlaying()) wind->Play();
    wind->Voice().SetVolume(a);
    wind->Voice().SetPitch(WindSoundStartPitch + a * (WindSoundMaxPitch - WindSoundStartPitch));
  }
  if (!CameraShakeTransform) return;
  engine::Transform& shake = CameraShakeTransform->GetTransform();
  if (!p.EnableShake) {
    shake.SetLocalPosition(glm::vec3(0.0f));
    return;
  }
  float k = Clamp01((speed - p.MinSpeedForStartShake) / (p.MaxSpeedForMaxShake - p.MinSpeedForStartShake));
  if (speed < p.MinSpeedForStartShake) {
    _targetShakeCameraPos = glm::vec3(0.0f);
    // k would be 0 at this speed and freeze the view where the last shake left it, so 1 brings it
    // back to the centre at full ShakeSpeed.
    k = 1;
  } else {
    const glm::vec3 d = shake.LocalPosition() - _targetShakeCameraPos;
    // A new random point is drawn only after the last one is reached, which makes the shake a
    // string of straight moves rather than noise in each frame.
    if (glm::dot(d, d) < 9.9999994e-11f) {
      auto& random = _shakeRandom;
      std::uniform_real_distribution<float> x(-p.ShakeCameraRadius.x, p.ShakeCameraRadius.x),
          y(-p.ShakeCameraRadius.y, p.ShakeCameraRadius.y);
      // Both the reach and the pace of the shake grow with k: halfway between the two speeds the
      // view strays up to half the radius.
      _targetShakeCameraPos = {k * x(random), k * y(random), 0};
    }
  }
  const glm::vec3 toTarget = _targetShakeCameraPos - shake.LocalPosition();
  const float maxStep = k * p.ShakeSpeed * dt;
  const float distance = glm::length(toTarget);
  // The last move lands exactly on the point, which the arrival test above relies on, and a tiny
  // distance is never used as a divisor.
  shake.SetLocalPosition(distance <= maxStep || distance < 1e-9f ? _targetShakeCameraPos
                                                                  : shake.LocalPosition() + toTarget / distance * maxStep);
}

void CameraController::OnResetCar() {
  GetTransform().SetPosition(TargetPoint());
  // A view the player has turned by hand is left as it is.
  if (_activePreset && _activePreset->EnableRotation && !CameraWasRotatedManually()) UpdateActiveCamera(true);
}

void CameraController::OnRacePrepare() {
  // Holds the angles still for a second, since FollowRotation counts this down before it follows
  // the car's slide again.
  _timerAfterMouseMove = 1;
  UpdateActiveCamera(true);
}

// The reset handler captures this object, so the subscription must not outlive it.
void CameraController::OnDestroy() { _onReset.Reset(); }

}  // namespace game
