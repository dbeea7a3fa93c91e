#include "engine/render/SceneTarget.hpp"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/render/ShaderSources.hpp"

namespace engine {

SceneTarget::~SceneTarget() {
  Release();
  if (_vao != 0 && gl::ContextAlive() && _generation == gl::ContextGeneration()) glDeleteVertexArrays(1, &_vao);
}

bool SceneTarget::Init() {
  if (!_plain.Build("present", shaders::kPresentVertex, shaders::kPresentFragment, "#define ANTIALIAS 0\n") ||
      !_smoothed.Build("present", shaders::kPresentVertex, shaders::kPresentFragment, "#define ANTIALIAS 1\n"))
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
  }
  _framebuffer = _color = _depth = 0;
  _width = _height = 0;
}

bool SceneTarget::Bind(int width, int height) {
  if (_failed || !_plain.IsValid()) return false;
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (_framebuffer == 0 || width != _width || height != _height) {
    Release();
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the upscale to the window filters; no mipmaps, it is never minified.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
      _failed = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  return true;
}

void SceneTarget::Present(int windowWidth, int windowHeight, bool antialias) {
  if (_framebuffer == 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, std::max(windowWidth, 1), std::max(windowHeight, 1));
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  const ShaderProgram& program = antialias ? _smoothed : _plain;
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _color);
  program.Set("uScene", 0);
  if (antialias) program.Set("uTexel", glm::vec2(1.0f / float(_width), 1.0f / float(_height)));
  glBindVertexArray(_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
