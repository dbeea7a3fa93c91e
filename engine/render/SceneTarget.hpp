#pragma once
// Where the 3D view is drawn when it does not go straight into the window: a
// colour and depth target that may be smaller than the window (software GL is
// bound by pixels), upscaled to the window by one full-screen pass, its edges
// smoothed first at its own size when asked. The UI then draws over it at the window's size.
#include <cstdint>

#include "engine/render/ShaderProgram.hpp"

namespace engine {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Builds the presenting program; needs a current context.
  bool Init();
  // Makes (or resizes) the target and binds it for drawing. False (logged
  // once) when this GL cannot make it: the caller draws into the window then.
  bool Bind(int width, int height);
  int Width() const { return _width; }
  int Height() const { return _height; }

  // Draws the target over the whole default framebuffer of this size.
  void Present(int windowWidth, int windowHeight, bool antialias);

 private:
  void Release();
  // Binds the view-sized target the smoothing pass writes; false (logged
  // once) when this GL cannot make it.
  bool BindSmoothed();
  // The smoothing program, built on the first smoothed frame: levels without
  // edge smoothing never pay for its compile. False when it does not compile.
  bool SmoothingReady();
  // One full-screen pass of `program` over `texture` into the bound framebuffer.
  void Draw(const ShaderProgram& program, std::uint32_t texture, int width, int height);

  ShaderProgram _plain, _smoothed;
  std::uint32_t _framebuffer = 0, _color = 0, _depth = 0, _vao = 0;
  std::uint32_t _smoothedFramebuffer = 0, _smoothedColor = 0;
  std::uint32_t _generation = 0;
  int _width = 0, _height = 0;
  bool _failed = false, _smoothingAtViewSizeFailed = false, _smoothingTried = false;
};

}  // namespace engine
