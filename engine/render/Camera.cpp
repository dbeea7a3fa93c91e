/*
 * Registers the camera with its scene's RenderWorld while enabled, and turns its settings and
 * current transform into a CameraView on request. Each GetView builds a new snapshot, so later
 * changes do not reach a view already taken. WorldToScreenPoint goes through such a snapshot too.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/RenderWorld.hpp"

namespace engine {

STREETLINE_COMPONENT(Camera);

void Camera::Visit(Archive& a) {
  a.Field("_fieldOfView", FieldOfView);
  a.Field("_nearClip", NearClip);
  a.Field("_farClip", FarClip);
  a.Field("_viewport", Viewport);
  a.Field("_depth", Depth);
  a.Field("_clear", Clear);
  a.Field("_background", Background);
}

void Camera::OnEnable() { RenderWorld::Of(*GetGameObject()->GetScene()).Add(this); }
// The world is looked up and may be absent here, in which case there is nothing to leave.
void Camera::OnDisable() {
  if (auto* world = GetGameObject()->GetScene()->GetSystem<RenderWorld>()) world->Remove(this);
}

CameraView Camera::GetView() const {
  // Depth is not copied: it orders cameras and is no part of the view.
  CameraView view;
  view.Position = GetTransform().Position();
  view.Rotation = GetTransform().Rotation();
  view.FieldOfView = FieldOfView;
  view.NearClip = NearClip;
  view.FarClip = FarClip;
  view.Viewport = Viewport;
  view.Clear = Clear;
  view.Background = Background;
  return view;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int width, int height) const {
  return GetView().WorldToScreen(world, width, height);
}

}  // namespace engine
