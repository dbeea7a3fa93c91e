#pragma once
// Draws a UI draw list with OpenGL 3.3 over whatever is in the current
// framebuffer. Needs the window's GL context to be current when created, used
// and destroyed.
#include <cstdint>
#include <memory>

namespace engine {

class UiDrawList;
class SpriteAtlas;
class UiFontCache;

class UiGlRenderer {
 public:
  UiGlRenderer();
  ~UiGlRenderer();
  UiGlRenderer(const UiGlRenderer&) = delete;
  UiGlRenderer& operator=(const UiGlRenderer&) = delete;

  // False when shaders failed to build (logged); Draw then does nothing.
  bool Ready() const;
  void Draw(const UiDrawList& list, const SpriteAtlas& sprites, const UiFontCache& glyphs, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
