#pragma once
// The smaller levels of a colour texture, filtered on the CPU. Software GL
// builds mipmaps of sRGB textures by compiling blit shaders on first use,
// which cost a tenth of a second for the first texture a scene draws.
#include <vector>

#include "engine/core/Image.hpp"

namespace engine {

class MipChain {
 public:
  // Levels 1..n of `base` (level 0 is the base itself), each half the size of
  // the one before (rounded down, at least 1) down to 1x1. Colour averages in
  // linear light, as an sRGB texture is sampled; alpha averages as stored.
  static std::vector<Image> Build(const Image& base);
};

}  // namespace engine
