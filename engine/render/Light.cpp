/*
 * Registers the light with its scene's RenderWorld while enabled and copies its settings and
 * current pose into a LightData on request. The copy does not follow later changes, so it has to
 * be taken again after the light moves.
 */
#include "engine/render/Light.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/RenderWorld.hpp"

namespace engine {

STREETLINE_COMPONENT(Light);

void Light::Visit(Archive& a) {
  a.Field("_kind", Kind);
  a.Field("_color", LightColor);
  a.Field("_intensity", Intensity);
  a.Field("_range", Range);
  a.Field("_spotAngle", SpotAngle);
  a.Field("_innerSpotAngle", InnerSpotAngle);
}

void Light::OnEnable() { RenderWorld::Of(*GetGameObject()->GetScene()).Add(this); }
void Light::OnDisable() {
  // The world may be absent here, and then there is no list to leave.
  if (auto* world = GetGameObject()->GetScene()->GetSystem<RenderWorld>()) world->Remove(this);
}

LightData Light::GetData() const {
  LightData data;
  // Every kind but Spot becomes Point, Directional included, so a caller has to tell the sun apart
  // by Kind.
  data.Type = Kind == LightKind::Spot ? LightType::Spot : LightType::Point;
  data.Position = GetTransform().Position();
  data.Direction = GetTransform().Forward();
  data.LightColor = LightColor;
  data.Intensity = Intensity;
  data.Range = Range;
  data.SpotAngle = SpotAngle;
  data.InnerSpotAngle = InnerSpotAngle;
  return data;
}

}  // namespace engine
