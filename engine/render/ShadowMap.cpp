/*
 * Fits an orthographic light box around the near part of the camera's view and owns the depth
 * texture that casters are drawn into. FitLight is pure arithmetic and needs no context; its
 * mapSize should equal the size given to BeginPass, or the snapping no longer matches the real
 * texels. BeginPass creates or reuses the target and leaves it bound, and BindForSampling then
 * offers the result to the surface shader.
 */
#include "engine/render/ShadowMap.hpp"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"

namespace engine {
namespace {
// Casters up to this far behind the covered area towards the sun still cast into it.
constexpr float kCasterReach = 250.0f;
}  // namespace

ShadowMap::~ShadowMap() { Release(); }

// GL objects are deleted only in the context that made them, but the fields are reset regardless,
// so the next BeginPass allocates afresh.
void ShadowMap::Release() {
  if (_framebuffer != 0 && gl::ContextAlive() && _generation == gl::ContextGeneration()) {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_depth);
  }
  _framebuffer = _depth = 0;
  _size = 0;
}

glm::mat4 ShadowMap::FitLight(const CameraView& camera, float aspect, const glm::vec3& sunDirection, float distance,
                              int mapSize) {
  // A sphere around the slice of the view from the near plane to `distance`.
  const float nearClip = std::max(camera.NearClip, 0.01f);
  const float farClip = std::clamp(distance, nearClip + 1.0f, std::max(camera.FarClip, nearClip + 1.0f));
  const float tanY = std::tan(glm::radians(camera.FieldOfView) * 0.5f);
  const float tanX = tanY * aspect;
  const float farDiag2 = farClip * farClip * (1.0f + tanX * tanX + tanY * tanY);
  const float nearDiag2 = nearClip * nearClip * (1.0f + tanX * tanX + tanY * tanY);
  // Centre along the view axis equidistant from the near and far corners.
  float centreDepth = (farDiag2 - nearDiag2) / (2.0f * (farClip - nearClip));
  // Wide views push the equidistant point past the far plane. With a 90 degree field, aspect 1,
  // near 1 and far 100 it lies at 151.5 and is clamped to 100, giving a radius of about 141.
  centreDepth = std::clamp(centreDepth, nearClip, farClip);
  const float radius = std::sqrt(farDiag2 + centreDepth * centreDepth - 2.0f * centreDepth * farClip);
  glm::vec3 centre = camera.Position + camera.Forward() * centreDepth;

  const glm::vec3 dir = glm::length(sunDirection) > 1e-5f ? glm::normalize(sunDirection) : glm::vec3(0, -1, 0);
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical sun uses z
  // instead.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Snap the centre to the texel grid of the light's view.
  const glm::mat4 orient = glm::lookAtLH(glm::vec3(0), dir, up);
  const float texel = 2.0f * radius / float(std::max(mapSize, 1));
  glm::vec3 local = glm::vec3(orient * glm::vec4(centre, 1.0f));
  // With radius 50 and a 2048 map a texel is about 0.049 wide, and the centre moves in whole steps
  // of that.
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = glm::vec3(glm::inverse(orient) * glm::vec4(local, 1.0f));

  // With radius 50 the eye sits 300 before the centre and the far plane lies at 350, just at the
  // back of the sphere.
  const glm::vec3 eye = centre - dir * (radius + kCasterReach);
  const glm::mat4 view = glm::lookAtLH(eye, centre, up);
  const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, 2.0f * radius + kCasterReach);
  return projection * view;
}

bool ShadowMap::BeginPass(int size) {
  size = std::clamp(size, 256, 8192);
  // The clamped size is compared, so repeated requests for 100 keep the same 256 map.
  if (_framebuffer == 0 || _generation != gl::ContextGeneration() || size != _size) {
    if (_generation != gl::ContextGeneration()) _framebuffer = 0;
    Release();
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes sampler2DShadow return a comparison instead of a depth: 1 where the reference is no
    // farther than the stored caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    _generation = gl::ContextGeneration();
    _size = size;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::Error("[ShadowMap::BeginPass] Shadow framebuffer incomplete");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      return false;
    }
  }
  // The framebuffer and viewport stay changed after the pass; the caller has to set its own again.
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _size, _size);
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

void ShadowMap::BindForSampling(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, _depth);
}

}  // namespace engine
