#pragma once
// A small offscreen window for tests that draw; absent when this machine has no GL.
#include <cstdlib>
#include <memory>

#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "tests/support/NeedsMachine.hpp"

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
