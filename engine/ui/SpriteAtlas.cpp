#include "engine/ui/SpriteAtlas.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"

namespace engine {

float SpriteAtlas::Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

float SpriteAtlas::RoundedBoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius) {
  const glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

SpriteAtlas::SpriteAtlas(bool withPixels) : _withPixels(withPixels) {
  Add("White", 4, 4, glm::vec4(0), [](float, float) { return Color::White(); });
  // Rounded panels at three radii; the border equals the radius for 9-slicing.
  for (auto [name, radius] : {std::pair{"Rounded", 24}, {"RoundedSmall", 12}, {"RoundedLarge", 40}}) {
    const int size = radius * 2 + 4;
    const float r = static_cast<float>(radius);
    Add(name, size, size, glm::vec4(r + 1), [=](float x, float y) {
      const float half = size * 0.5f;
      return Color(1, 1, 1, Coverage(RoundedBoxDistance({x, y}, {half, half}, {half - 1, half - 1}, r)));
    });
  }
  Add("Circle", 128, 128, glm::vec4(0), [](float x, float y) {
    return Color(1, 1, 1, Coverage(glm::length(glm::vec2(x, y) - glm::vec2(64)) - 62));
  });
  Add("Ring", 128, 128, glm::vec4(0), [](float x, float y) {
    const float d = std::abs(glm::length(glm::vec2(x, y) - glm::vec2(64)) - 56) - 6;
    return Color(1, 1, 1, Coverage(d));
  });
  // A soft drop shadow for panels: alpha falls off over the 9-slice border.
  Add("Shadow", 96, 96, glm::vec4(40), [](float x, float y) {
    const float d = RoundedBoxDistance({x, y}, {48, 48}, {16, 16}, 8);
    const float t = std::clamp(1 - d / 30, 0.0f, 1.0f);
    return Color(0, 0, 0, t * t * 0.6f);
  });
  // Top-lit vertical gradient (bright at the top) for buttons and bars.
  Add("Gradient", 4, 64, glm::vec4(0), [](float, float y) {
    const float v = 0.82f + 0.18f * (y / 64);
    return Color(v, v, v, 1);
  });
}

bool SpriteAtlas::Add(const std::string& name, int width, int height, glm::vec4 border,
                      const std::function<Color(float, float)>& paint) {
  constexpr int kPad = 2;
  if (_shelfX + width + kPad > Size) {
    _shelfX = 0;
    _shelfY += _shelfHeight + kPad;
    _shelfHeight = 0;
  }
  if (width + kPad > Size || _shelfY + height + kPad > Size) {
    log::Error("[SpriteAtlas::Add] No room for sprite '{0}'", name);
    return false;
  }
  const int x0 = _shelfX + 1, y0 = _shelfY + 1;
  if (_withPixels) {
    // The rim stays transparent, so filtering at the sprite's edge never reads a neighbour.
    SpritePixels block{x0 - 1, y0 - 1, width + 2, height + 2, {}};
    block.rgba.assign(static_cast<std::size_t>(block.width) * block.height * 4, 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Row 0 of the texture is its top; sprites are painted y up.
        const Color c = paint(x + 0.5f, height - y - 0.5f);
        std::uint8_t* px = &block.rgba[(static_cast<std::size_t>(y + 1) * block.width + (x + 1)) * 4];
        px[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
        px[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
        px[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
      }
    }
    _painted.push_back(std::move(block));
  }
  Sprite sprite;
  sprite.size = {width, height};
  sprite.border = border;
  // uv y grows downwards through the texture rows; a sprite's bottom is its last row.
  sprite.uvMin = {static_cast<float>(x0) / Size, static_cast<float>(y0 + height) / Size};
  sprite.uvMax = {static_cast<float>(x0 + width) / Size, static_cast<float>(y0) / Size};
  if (width <= 4 && height <= 4) {  // sample the middle of tiny sprites so edges never bleed
    sprite.uvMin = sprite.uvMax = {(x0 + width * 0.5f) / Size, (y0 + height * 0.5f) / Size};
  }
  _sprites[name] = sprite;
  _shelfX += width + kPad;
  _shelfHeight = std::max(_shelfHeight, height);
  return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = _sprites.find(name);
  // Content names sprites by resource path ("Icons/T_Cash"); the atlas keys them by file name.
  if (it == _sprites.end())
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) it = _sprites.find(name.substr(slash + 1));
  return it == _sprites.end() ? nullptr : &it->second;
}

}  // namespace engine
