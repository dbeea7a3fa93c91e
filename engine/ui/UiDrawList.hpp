#pragma once
// What the UI draws in one frame: textured, coloured triangles in screen pixels
// (origin top left, y down) grouped into commands by texture and clip rectangle.
// Built without GL; UiGlRenderer draws it.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

enum class UiTexture : std::uint8_t { Sprites = 0, Glyphs = 1 };

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  std::uint32_t rgba;  // 8 bits a channel, red in the lowest byte
};

struct UiDrawCommand {
  UiTexture texture = UiTexture::Sprites;
  UiRect clip;  // pixels, top-left origin
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

std::uint32_t PackColor(const Color& c);

class UiDrawList {
 public:
  void Clear();
  // Canvas units to pixels for what follows: pixel = canvas point × scale, y flipped.
  void SetCanvas(float scale, float screenHeight) { _scale = scale, _screenHeight = screenHeight; }
  float Scale() const { return _scale; }
  // In canvas units.
  void SetClip(const UiRect& canvasClip);
  const UiRect& Clip() const { return _clipCanvas; }

  glm::vec2 ToPixels(glm::vec2 canvasPoint) const { return {canvasPoint.x * _scale, _screenHeight - canvasPoint.y * _scale}; }

  // Corners counter-clockwise from the lower left, in canvas units.
  void AddQuad(UiTexture texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color (&colors)[4]);
  void AddRect(UiTexture texture, const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color);
  void AddTriangle(UiTexture texture, const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3], const Color& color);

  const std::vector<UiVertex>& Vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  const std::vector<UiDrawCommand>& Commands() const { return _commands; }

 private:
  UiDrawCommand& CommandFor(UiTexture texture);
  std::vector<UiVertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<UiDrawCommand> _commands;
  float _scale = 1;
  float _screenHeight = 0;
  UiRect _clipCanvas{-1e7f, -1e7f, 2e7f, 2e7f};
  UiRect _clipPixels{-1e7f, -1e7f, 2e7f, 2e7f};
};

}  // namespace engine
