/*
 * Builds a camera's left-handed view and projection matrices and carries world points through them
 * to pixels. The projection clamps its inputs, so odd clip distances, angles or aspects still give
 * a usable matrix.
 */
#include "engine/render/RenderTypes.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 CameraView::ViewMatrix() const {
  const glm::vec3 forward = Forward();
  const glm::vec3 up = Rotation * glm::vec3(0, 1, 0);
  return glm::lookAtLH(Position, Position + forward, up);
}

glm::mat4 CameraView::ProjectionMatrix(float aspect) const {
  const float nearClip = std::max(NearClip, 1e-3f);
  const float farClip = std::max(FarClip, nearClip + 1e-2f);
  return glm::perspectiveLH_NO(glm::radians(std::clamp(FieldOfView, 1.0f, 179.0f)), std::max(aspect, 1e-3f), nearClip,
                          farClip);
}

void CameraView::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 d = target - Position;
  // A target at the camera itself gives no direction to normalise, so the rotation stays.
  if (glm::length(d) < 1e-6f) return;
  Rotation = glm::quatLookAtLH(glm::normalize(d), up);
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world, int width, int height) const {
  const float vw = Viewport.z * float(width), vh = Viewport.w * float(height);
  const glm::vec4 clip = ProjectionMatrix(vw / std::max(vh, 1.0f)) * ViewMatrix() * glm::vec4(world, 1.0f);
  // At or behind the camera plane the division would mirror the point into view; a z of -1 marks
  // it instead.
  if (clip.w <= 1e-6f) return {0, 0, -1};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  const float x = Viewport.x * float(width) + (ndc.x * 0.5f + 0.5f) * vw;
  const float yUp = Viewport.y * float(height) + (ndc.y * 0.5f + 0.5f) * vh;
  // Flips to a top-left origin: in a target 720 high, 700 from the bottom becomes 20.
  return {x, float(height) - yUp, ndc.z};
}

}  // namespace engine
