/*
 * Keeps an offscreen colour and depth target and draws it over the window. After Init, Bind comes
 * before the 3D drawing and allocates only when the size changes; Present then samples the colour
 * texture, in one pass or, when smoothing a view smaller than the window, in two through a second
 * texture of the view's size. A target that proves incomplete sets a flag that stops further
 * tries, so Bind returns false from then on, while smoothing falls back to a single pass at the
 * window's size.
 */
#include "engine/render/SceneTarget.hpp"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/render/ShaderSources.hpp"

namespace engine {

SceneTarget::~SceneTarget() {
  Release();
  // GL names end with their context, and a newer context may use the same number for another
  // object, so the generation must match before deleting.
  if (_vao != 0 && gl::ContextAlive() && _generation == gl::ContextGeneration()) glDeleteVertexArrays(1, &_vao);
}

namespace {

// A colour texture the size of the view; linear, so the upscale filters it,
// and never minified, so without mipmaps.
std::uint32_t MakeColorTexture(int width, int height) {
  std::uint32_t texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

bool SceneTarget::Init() {
  if (!_plain.Build("present", shaders::kPresentVertex, shaders::kPresentFragment, "#define ANTIALIAS 0\n"))
    return false;
  glGenVertexArrays(1, &_vao);
  _generation = gl::ContextGeneration();
  return true;
}

void SceneTarget::Release() {
  if (_framebuffer != 0 && gl::ContextAlive() && _generation == gl::ContextGeneration()) {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    // The smoothed pair has the view's size, so it goes with the main target and BindSmoothed
    // makes it again after a resize.
    if (_smoothedFramebuffer != 0) {
      glDeleteFramebuffers(1, &_smoothedFramebuffer);
      glDeleteTextures(1, &_smoothedColor);
    }
  }
  _framebuffer = _color = _depth = 0;
  _smoothedFramebuffer = _smoothedColor = 0;
  _width = _height = 0;
}

bool SceneTarget::Bind(int width, int height) {
  if (_failed || !_plain.IsValid()) return false;
  // A zero-sized attachment makes a framebuffer incomplete, which would set _failed for good.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (_framebuffer == 0 || width != _width || height != _height) {
    Release();
    _color = MakeColorTexture(width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    _width = width;
    _height = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::Error("[SceneTarget::Bind] The {0}x{1} scene target is incomplete; drawing straight into the window", width,
                 height);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      // Release leaves this flag alone, so later calls return false at the top without allocating
      // or logging again.
      _failed = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  return true;
}

bool SceneTarget::BindSmoothed() {
  if (_smoothedFramebuffer == 0) {
    _smoothedColor = MakeColorTexture(_width, _height);
    glGenFramebuffers(1, &_smoothedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _smoothedFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _smoothedColor, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::Error("[SceneTarget::Present] The {0}x{1} smoothing target is incomplete; smoothing at the window's size",
                 _width, _height);
      glDeleteFramebuffers(1, &_smoothedFramebuffer);
      glDeleteTextures(1, &_smoothedColor);
      _smoothedFramebuffer = _smoothedColor = 0;
      // Outlives a resize too: Present then takes its one-pass path for good.
      _smoothingAtViewSizeFailed = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _smoothedFramebuffer);
  return true;
}

bool SceneTarget::SmoothingReady() {
  if (!_smoothingTried) {
    // Set before the build, so a failed compile is not repeated every frame.
    _smoothingTried = true;
    _smoothed.Build("present", shaders::kPresentVertex, shaders::kPresentFragment, "#define ANTIALIAS 1\n");
  }
  return _smoothed.IsValid();
}

void SceneTarget::Draw(const ShaderProgram& program, std::uint32_t texture, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  program.Set("uScene", 0);
  // The step between texels of _color, not of the viewport: a 640 wide view gives 1/640 even when
  // drawn 1280 wide.
  if (&program == &_smoothed) program.Set("uTexel", glm::vec2(1.0f / float(_width), 1.0f / float(_height)));
  // A core profile needs a vertex array bound to draw, even this one with no attributes set up.
  glBindVertexArray(_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // glClear obeys the depth mask, so left off it would block later depth clears. The tests,
  // blending and culling switched off above stay off for the caller.
  glDepthMask(GL_TRUE);
}

void SceneTarget::Present(int windowWidth, int windowHeight, bool antialias) {
  if (_framebuffer == 0) return;
  windowWidth = std::max(windowWidth, 1);
  windowHeight = std::max(windowHeight, 1);
  // Smoothing over an upscaled view finds its stairs already blurred and
  // barely changes them: smooth at the view's size, then upscale plainly.
  antialias = antialias && SmoothingReady();
  // One short side is enough: a 960x720 view in a 1280x720 window is smoothed in two passes.
  const bool smaller = _width < windowWidth || _height < windowHeight;
  if (antialias && smaller && !_smoothingAtViewSizeFailed && BindSmoothed()) {
    Draw(_smoothed, _color, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return Draw(_plain, _smoothedColor, windowWidth, windowHeight);
  }
  // Bind may have left the scene framebuffer bound, and drawing into it while sampling its own
  // colour texture is undefined.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Draw(antialias ? _smoothed : _plain, _color, windowWidth, windowHeight);
}

}  // namespace engine
