#pragma once
// A view of the scene from its object's transform, drawn by the RenderWorld in
// order of depth (lowest first).
#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/render/RenderTypes.hpp"

namespace engine {

class Camera : public Component {
 public:
  void Visit(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  float FieldOfView = 60.0f;
  float NearClip = 0.3f;
  float FarClip = 1000.0f;
  glm::vec4 Viewport{0, 0, 1, 1};
  float Depth = 0.0f;
  CameraClear Clear = CameraClear::Sky;
  Color Background = Color(0.2f, 0.3f, 0.4f, 1.0f);

  // The camera as the renderer sees it, posed at the transform now.
  CameraView GetView() const;
  // Pixel position (top-left origin) of a world point for a target of this size.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, int width, int height) const;
};

}  // namespace engine

STREETLINE_ENUM_NAMES(engine::CameraClear, {engine::CameraClear::Sky, "Sky"},
                      {engine::CameraClear::SolidColor, "SolidColor"}, {engine::CameraClear::DepthOnly, "DepthOnly"});
