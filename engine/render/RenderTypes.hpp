#pragma once
// Plain descriptions the renderer draws from: cameras, lights, and the scene's
// environment (sun, ambient, fog, sky).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.hpp"
#include "engine/render/Frustum.hpp"

namespace engine {

enum class CameraClear { Sky, SolidColor, DepthOnly };

struct CameraView {
  glm::vec3 Position{0, 0, 0};
  glm::quat Rotation{1, 0, 0, 0};  // looks along its local +Z with +X to the right (left-handed, as transforms)
  float FieldOfView = 60.0f;       // vertical, degrees
  float NearClip = 0.3f;
  float FarClip = 1000.0f;
  // Normalised rectangle of the target: x, y (from the bottom left), width, height.
  glm::vec4 Viewport{0, 0, 1, 1};
  CameraClear Clear = CameraClear::Sky;
  Color Background = Color(0.2f, 0.3f, 0.4f, 1.0f);

  glm::vec3 Forward() const { return Rotation * glm::vec3(0, 0, 1); }
  // Turns the camera to look at a point, keeping world up.
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
  // Pixel position (from the top left) of a world point in a target of this size;
  // z is the clip-space depth (negative or past 1 when not in view).
  glm::vec3 WorldToScreen(const glm::vec3& world, int width, int height) const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  Frustum GetFrustum(float aspect) const { return Frustum(ProjectionMatrix(aspect) * ViewMatrix()); }
};

enum class LightType { Point, Spot };

struct LightData {
  LightType Type = LightType::Point;
  glm::vec3 Position{0};
  glm::vec3 Direction{0, 0, 1};  // spot axis
  Color LightColor = Color::White();
  float Intensity = 1.0f;
  float Range = 10.0f;
  float SpotAngle = 30.0f;       // full cone, degrees
  float InnerSpotAngle = 20.0f;  // full cone of full brightness, degrees
};

enum class FogMode { None, Linear, Exponential, ExponentialSquared };

struct RenderEnvironment {
  // The direction the sunlight travels (down and across).
  glm::vec3 SunDirection = glm::normalize(glm::vec3(-0.4f, -0.8f, -0.45f));
  Color SunColor = Color(1.0f, 0.96f, 0.88f);
  float SunIntensity = 1.0f;
  Color AmbientSky = Color(0.62f, 0.68f, 0.78f);
  Color AmbientGround = Color(0.46f, 0.44f, 0.41f);

  bool Shadows = true;
  int ShadowMapSize = 2048;
  float ShadowDistance = 120.0f;  // from the camera, metres
  float ShadowStrength = 0.75f;

  FogMode Fog = FogMode::Linear;
  Color FogColor = Color(0.74f, 0.83f, 0.92f);
  float FogStart = 150.0f;
  float FogEnd = 700.0f;
  float FogDensity = 0.004f;

  Color SkyZenith = Color(0.28f, 0.5f, 0.85f);
  Color SkyHorizon = Color(0.74f, 0.83f, 0.92f);
  Color SkyGround = Color(0.45f, 0.47f, 0.5f);
  float SunSize = 1.0f;
};

}  // namespace engine
