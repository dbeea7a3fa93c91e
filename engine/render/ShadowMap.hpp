#pragma once
// The sun's depth map: an orthographic box around the part of the camera's
// view nearest to it, snapped to whole texels so shadows do not shimmer when
// the camera moves.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.hpp"

namespace engine {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // The sun's view-projection that covers `distance` metres of the camera's view.
  static glm::mat4 FitLight(const CameraView& camera, float aspect, const glm::vec3& sunDirection, float distance,
                            int mapSize);

  // Binds the depth target for drawing (creates or resizes it). Needs a context.
  bool BeginPass(int size);
  void BindForSampling(int unit) const;
  int Size() const { return _size; }

 private:
  void Release();

  std::uint32_t _framebuffer = 0, _depth = 0;
  std::uint32_t _generation = 0;
  int _size = 0;
};

}  // namespace engine
