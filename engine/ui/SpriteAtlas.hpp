#pragma once
// The UI's sprites in one RGBA texture. Sprites are painted by code (shapes
// from distance functions), so the game ships no picture files for its UI.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/TextHash.hpp"

namespace engine {

struct Sprite {
  glm::vec2 uvMin{0, 0};
  glm::vec2 uvMax{1, 1};
  glm::vec2 size{0, 0};    // pixels
  glm::vec4 border{0};     // 9-slice borders in pixels: left, bottom, right, top
};

// A painted sprite with its one-pixel transparent rim, in atlas pixels (row 0 on top).
struct SpritePixels {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

class SpriteAtlas {
 public:
  static constexpr int Size = 1024;

  // Without pixels (a headless run draws nothing) sprites keep their places and sizes only.
  explicit SpriteAtlas(bool withPixels = true);
  // Paints a `width` × `height` sprite: `paint(x, y)` gets pixel centres with
  // y up from the sprite's bottom edge and returns straight (not premultiplied) colour.
  bool Add(const std::string& name, int width, int height, glm::vec4 border,
           const std::function<Color(float x, float y)>& paint);
  // By name, or by the file name at the end of a resource path.
  const Sprite* Find(std::string_view name) const;
  // The white pixel for untextured shapes.
  const Sprite& White() const { return _sprites.at("White"); }

  // Every sprite painted so far, in order: a renderer uploads the ones it has
  // not seen yet. Only the sprites' own pixels are kept, not the mostly empty
  // Size × Size page. Empty without pixels.
  const std::vector<SpritePixels>& Painted() const { return _painted; }

  // Anti-aliased coverage of a signed distance in pixels (negative inside).
  static float Coverage(float signedDistance);
  static float RoundedBoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius);

 private:
  bool _withPixels;
  std::vector<SpritePixels> _painted;
  std::unordered_map<std::string, Sprite, TextHash, std::equal_to<>> _sprites;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
};

}  // namespace engine
