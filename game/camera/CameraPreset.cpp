/*
 * Turns a preset's two scene markers into stored placements and blends between them by vehicle
 * size. Init has to run before the getters give marker-based results, since until then both
 * placements hold their defaults. First-person presets skip the blend and yield a zero offset and
 * identity rotation.
 */
#include "game/camera/CameraPreset.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ArchiveRef.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void CameraPreset::Visit(engine::Archive& a) {
  a.Field("PresetName", PresetName);
  a.Field("IsFirstPerson", IsFirstPerson);
  a.Field("LookingBackLimitAngle", LookingBackLimitAngle);
  a.Field("LookingBackXOffset", LookingBackXOffset);
  a.Field("MinCameraLocalPosition", MinCameraLocalPosition);
  a.Field("MaxCameraLocalPosition", MaxCameraLocalPosition);
  a.Field("_velocityOffset", VelocityOffset);
  a.Field("MinTargetVehicleSize", MinTargetVehicleSize);
  a.Field("MaxTargetVehicleSize", MaxTargetVehicleSize);
  a.Field("VelocityMultiplier", VelocityMultiplier);
  a.Field("EnableGForceOffset", EnableGForceOffset);
  a.Field("AccelerationGForceMultiplier", AccelerationGForceMultiplier);
  a.Field("BrakeGForceMultiplier", BrakeGForceMultiplier);
  a.Field("GForceLerp", GForceLerp);
  a.Field("EnableRotation", EnableRotation);
  a.Field("OnlyYRotation", OnlyYRotation);
  a.Field("MinVerticalAngle", MinVerticalAngle);
  a.Field("MaxVerticalAngle", MaxVerticalAngle);
  a.Field("SetRotationSpeed", SetRotationSpeed);
  a.Field("AdditionalRotationMultiplier", AdditionalRotationMultiplier);
  a.Field("StandardFOV", StandardFOV);
  a.Field("BoostFOV", BoostFOV);
  a.Field("SpeedFOVOffset", SpeedFOVOffset);
  a.Field("ChangeFovSpeed", ChangeFovSpeed);
  a.Field("SplitScreenFOVMultiplayer", SplitScreenFOVMultiplayer);
  a.Field("EnableShake", EnableShake);
  a.Field("ShakeCameraRadius", ShakeCameraRadius);
  a.Field("ShakeSpeed", ShakeSpeed);
  a.Field("MinSpeedForStartShake", MinSpeedForStartShake);
  a.Field("MaxSpeedForMaxShake", MaxSpeedForMaxShake);
}

// Copies each marker's local placement before destroying the marker, because the transform can't
// be read afterwards. First-person presets discard their markers unread. Without a min marker, the
// min placement keeps its current value.
void CameraPreset::Init() {
  if (IsFirstPerson) {
    if (MinCameraLocalPosition) engine::Destroy(MinCameraLocalPosition.Get());
    if (MaxCameraLocalPosition) engine::Destroy(MaxCameraLocalPosition.Get());
    return;
  }
  if (auto* min = MinCameraLocalPosition.Get()) {
    GetMinLocalPosition = min->GetTransform().LocalPosition();
    GetMinLocalRotation = min->GetTransform().LocalRotation();
    engine::Destroy(min);
  }
  if (auto* max = MaxCameraLocalPosition.Get()) {
    GetMaxLocalPosition = max->GetTransform().LocalPosition();
    GetMaxLocalRotation = max->GetTransform().LocalRotation();
    engine::Destroy(max);
  } else {
    // With no max marker both ends are equal, so vehicle size has no effect on the placement. This
    // has to follow the min block, which fills the values copied here.
    GetMaxLocalPosition = GetMinLocalPosition;
    GetMaxLocalRotation = GetMinLocalRotation;
  }
}

// Maps vehicle size to a blend weight from 0 to 1. With limits 5 and 40, size 12 gives 7 / 35 =
// 0.2, size 3 gives 0 and size 50 gives 1.
float CameraPreset::SizeFactor(float vehicleSize) const {
  const float span = MaxTargetVehicleSize - MinTargetVehicleSize;
  // An empty or reversed range selects the min placement; it also avoids dividing by zero and
  // calling clamp with its bounds swapped, which is undefined.
  if (span <= 0) return 0;
  const float size = std::clamp(vehicleSize, MinTargetVehicleSize, MaxTargetVehicleSize);
  return std::clamp((size - MinTargetVehicleSize) / span, 0.0f, 1.0f);
}

glm::vec3 CameraPreset::GetLocalPosition(float vehicleSize) const {
  if (IsFirstPerson) return glm::vec3(0.0f);
  return glm::mix(GetMinLocalPosition, GetMaxLocalPosition, SizeFactor(vehicleSize));
}

glm::quat CameraPreset::GetLocalRotation(float vehicleSize) const {
  if (IsFirstPerson) return {1, 0, 0, 0};
  // Slerp keeps the blended rotation at unit length, using the same weight as the position so both
  // move together.
  return glm::slerp(GetMinLocalRotation, GetMaxLocalRotation, SizeFactor(vehicleSize));
}

}  // namespace game
