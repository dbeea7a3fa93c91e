#pragma once
// A small offscreen window for tests that draw; absent when this machine has no GL.
#include <cstdlib>
#include <memory>

#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"

namespace engine::test {

struct GlTestContext {
  std::unique_ptr<Window> window;
  Renderer renderer;

  // False when no window or GL 3.3 context can be made here.
  bool Open(int width, int height) {
    WindowSettings settings;
    settings.Title = "streetline test";
    settings.Width = width;
    settings.Height = height;
    settings.VSync = false;
    settings.Resizable = false;
    window = Window::Create(settings);
    if (!window || !renderer.Init()) return false;
    renderer.SetTargetSize(window->DrawableWidth(), window->DrawableHeight());
    return true;
  }
};

}  // namespace engine::test

// Skips a test that needs GL on a machine without it; in CI (CI=true) a
// missing context is a broken machine, so it fails instead.
#define STREETLINE_REQUIRE_GL(opened)                                                   \
  do {                                                                                  \
    if (opened) break;                                                                  \
    if (std::getenv("CI")) FAIL() << "no OpenGL 3.3 context, and CI needs one";         \
    GTEST_SKIP() << "no OpenGL 3.3 context on this machine";                            \
  } while (false)
