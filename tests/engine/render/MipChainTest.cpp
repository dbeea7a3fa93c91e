/*
 * Checks the chain of smaller images built from a base image: its sizes, and how four pixels
 * become one. The returned list starts at the first reduced level and leaves the base out, so a 1
 * by 1 image yields nothing. Colour is averaged as linear light and alpha as plain bytes, and the
 * tests use pixel values for which those two rules give different answers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/MipChain.hpp"

namespace {

using engine::Image;
using engine::MipChain;

TEST(MipChainTest, LevelsHalveDownToOnePixel) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> levels;
  };
  // Each side halves rounding down but never below 1, until both are 1: 5 by 3 gives 2 by 1, then
  // 1 by 1. A side already at 1 waits for the other.
  const Case cases[] = {
      {1, 1, {}},
      {2, 2, {{1, 1}}},
      {128, 32, {{64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 4, {{1, 2}, {1, 1}}},
  };
  for (const Case& c : cases) {
    const std::vector<Image> levels = MipChain::Build(Image(c.width, c.height));
    ASSERT_EQ(levels.size(), c.levels.size()) << c.width << "x" << c.height;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].Width(), c.levels[i].first) << c.width << "x" << c.height << " level " << i + 1;
      EXPECT_EQ(levels[i].Height(), c.levels[i].second) << c.width << "x" << c.height << " level " << i + 1;
    }
  }
  EXPECT_TRUE(MipChain::Build(Image()).empty());
}

TEST(MipChainTest, ColourAveragesInLinearLightAndAlphaAsStored) {
  // Black and white stripes: half the light is sRGB 188, not the byte midpoint 128.
  Image stripes(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = stripes.At(x, y);
      // Each 2 by 2 block holds one black and one white column. Black is also transparent here, so
      // a colour average weighted by alpha would give 255 instead of 188.
      const std::uint8_t v = x % 2 ? 255 : 0;
      p[0] = p[1] = p[2] = v;
      p[3] = v;
    }
  std::vector<Image> levels = MipChain::Build(stripes);
  ASSERT_EQ(levels.size(), 2u);
  // Both levels must match: the second averages equal pixels, so a repeated conversion must not
  // drift.
  for (Image& level : levels) {
    const std::uint8_t* p = level.At(0, 0);
    EXPECT_NEAR(p[0], 188, 1);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[0], p[2]);
    EXPECT_NEAR(p[3], 128, 1);
  }
}

TEST(MipChainTest, FlatColourStaysExact) {
  // Each byte must survive the round trip through linear light, or large flat areas shift at a distance.
  for (int value = 0; value < 256; ++value) {
    Image one(2, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) {
        std::uint8_t* p = one.At(x, y);
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(value);
        // Alpha runs opposite to colour and never equals it, since 255 is odd, so mixed-up
        // channels show.
        p[3] = static_cast<std::uint8_t>(255 - value);
      }
    Image level = MipChain::Build(one).at(0);
    EXPECT_EQ(level.At(0, 0)[0], value);
    EXPECT_EQ(level.At(0, 0)[3], 255 - value);
  }
}

}  // namespace
