#pragma once
// One camera view of the chase rig: where it sits for small and large cars,
// how it follows, leans and shakes.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace game {

struct CameraPreset {
  std::string PresetName;
  bool IsFirstPerson = false;
  float LookingBackLimitAngle = 170;
  float LookingBackXOffset = 0.15f;
  engine::Ref<engine::GameObject> MinCameraLocalPosition, MaxCameraLocalPosition;
  glm::vec3 VelocityOffset{0.0f};
  float MinTargetVehicleSize = 5, MaxTargetVehicleSize = 40;
  float VelocityMultiplier = 0;
  bool EnableGForceOffset = false;
  float AccelerationGForceMultiplier = 20, BrakeGForceMultiplier = 10;
  float GForceLerp = 0.01f;
  bool EnableRotation = false;
  bool OnlyYRotation = false;
  float MinVerticalAngle = -15, MaxVerticalAngle = 40;
  float SetRotationSpeed = 5;
  float AdditionalRotationMultiplier = 0.5f;
  float StandardFOV = 60, BoostFOV = 75, SpeedFOVOffset = 30, ChangeFovSpeed = 5, SplitScreenFOVMultiplayer = 0.66f;
  bool EnableShake = true;
  glm::vec2 ShakeCameraRadius{0.08f, 0.08f};
  float ShakeSpeed = 1;
  float MinSpeedForStartShake = 15, MaxSpeedForMaxShake = 60;

  glm::vec3 GetMinLocalPosition{0.0f}, GetMaxLocalPosition{0.0f};
  glm::quat GetMinLocalRotation{1, 0, 0, 0}, GetMaxLocalRotation{1, 0, 0, 0};

  void Visit(engine::Archive& a);
  // Reads the two markers' placements, then destroys the markers.
  void Init();
  glm::vec3 GetLocalPosition(float vehicleSize) const;
  glm::quat GetLocalRotation(float vehicleSize) const;

 private:
  float SizeFactor(float vehicleSize) const;
};

}  // namespace game
