/*
 * Maps a quality level to a preset of render settings and to its display name, clamping the level
 * alike in both.
 */
#include "engine/render/RenderQuality.hpp"

#include <algorithm>

namespace engine {

RenderQuality RenderQuality::ForLevel(int level) {
  RenderQuality q;
  switch (std::clamp(level, 0, kLevels - 1)) {
    // The values are positional and must follow the order of the struct's members.
    case 0:
      q = {0.5f, false, false, 0, 0.0f, 300.0f, false, 3.0f};
      break;
    case 1:
      q = {0.7f, true, true, 1024, 60.0f, 450.0f, true, 2.0f};
      break;
    case 2:
      q = {0.85f, true, true, 2048, 90.0f, 650.0f, true, 1.0f};
      break;
    // Level 3; SmallestPixels is left at its default 0, so nothing is dropped for its size.
    default:
      q = {1.0f, true, true, 2048, 120.0f, 900.0f, true};
      break;
  }
  return q;
}

std::string RenderQuality::NameOf(int level) {
  static constexpr const char* kNames[] = {"Low", "Medium", "High", "Ultra"};
  return kNames[std::clamp(level, 0, kLevels - 1)];
}

}  // namespace engine
