#pragma once
// A light at its object's transform. A directional light is the scene's sun
// (its forward is the direction the light travels); point and spot lights
// light what is near them, the few nearest the camera each frame.
#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/render/RenderTypes.hpp"

namespace engine {

enum class LightKind { Directional, Point, Spot };

class Light : public Component {
 public:
  void Visit(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

  LightKind Kind = LightKind::Point;
  Color LightColor = Color::White();
  float Intensity = 1.0f;
  float Range = 10.0f;
  float SpotAngle = 30.0f;
  float InnerSpotAngle = 20.0f;

  // Point and spot lights as the renderer takes them.
  LightData GetData() const;
};

}  // namespace engine

STREETLINE_ENUM_NAMES(engine::LightKind, {engine::LightKind::Directional, "Directional"},
                      {engine::LightKind::Point, "Point"}, {engine::LightKind::Spot, "Spot"});
