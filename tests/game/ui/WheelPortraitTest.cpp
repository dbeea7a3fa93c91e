/*
 * Paints a wheel portrait for each of three spoke counts and checks its pixels for size, roundness
 * and rim colour. The pictures are kept and then compared pair by pair, so a painter that ignored
 * the spoke count would fail the second half.
 */
#include "game/ui/WheelPortrait.hpp"

#include <gtest/gtest.h>

#include "game/presentation/WheelModelShape.hpp"

namespace {

// A wheel fills its square picture in a round shape and shows its rim's colour;
// models that differ in spokes give different pictures.
TEST(WheelPortraitTest, EachModelIsARoundWheelInItsRimColour) {
  const engine::Color gold{0.85f, 0.65f, 0.1f, 1};
  const int size = game::WheelPortrait::Size, pixels = size * size;
  std::vector<engine::Image> pictures;
  for (int spokes : {0, 5, 8}) {
    SCOPED_TRACE(spokes);
    const engine::Image image = game::WheelPortrait::Paint({0.31f, 0.2f, spokes, gold});
    ASSERT_EQ(image.Width(), size);
    ASSERT_EQ(image.Height(), size);
    int opaque = 0, rim = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const engine::Color p = image.GetPixel(x, y);
        if (p.a < 0.5f) continue;
        ++opaque;
        // Ratios rather than values tell a gold pixel, so it may be shaded: the rim colour has r/b
        // = 8.5 and g/b = 6.5, well over 2.5 and 1.8, while a grey has equal channels and fails.
        rim += p.r > 0.3f && p.r > p.b * 2.5f && p.g > p.b * 1.8f;
      }
    // A full circle covers about 78% of its square, which lies between the two limits.
    EXPECT_GT(opaque, pixels / 2);
    EXPECT_LT(opaque, pixels * 9 / 10);  // round: the corners stay clear
    EXPECT_EQ(image.GetPixel(0, 0).a, 0);
    EXPECT_GT(rim, opaque / 10) << "the rim's colour is missing";
    pictures.push_back(image);
  }
  for (std::size_t a = 0; a < pictures.size(); ++a)
    for (std::size_t b = a + 1; b < pictures.size(); ++b) {
      int differing = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const engine::Color p = pictures[a].GetPixel(x, y), q = pictures[b].GetPixel(x, y);
          differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.2f;
        }
      EXPECT_GT(differing, pixels / 50) << "models " << a << " and " << b << " look alike";
    }
}

}  // namespace
