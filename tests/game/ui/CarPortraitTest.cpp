#include "game/ui/CarPortrait.hpp"

#include <gtest/gtest.h>

#include "game/presentation/CarBodyParams.hpp"

namespace {

struct Coverage {
  int opaque = 0, painted = 0;
  bool cornersClear = true;
};

// How much of the picture is car, and how much of that wears the body colour.
Coverage Measure(const engine::Image& image, const engine::Color& paint) {
  Coverage c;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const engine::Color p = image.GetPixel(x, y);
      if (p.a < 0.5f) continue;
      ++c.opaque;
      const float hueDistance = std::abs(p.r / (p.r + p.g + p.b + 1e-3f) - paint.r / (paint.r + paint.g + paint.b)) +
                                std::abs(p.g / (p.r + p.g + p.b + 1e-3f) - paint.g / (paint.r + paint.g + paint.b));
      if (hueDistance < 0.08f && p.r + p.g + p.b > 0.2f) ++c.painted;
    }
  for (auto [x, y] : {std::pair{0, 0}, {image.Width() - 1, 0}, {0, image.Height() - 1}, {image.Width() - 1, image.Height() - 1}})
    c.cornersClear = c.cornersClear && image.GetPixel(x, y).a == 0;
  return c;
}

TEST(CarPortraitTest, EveryCarFillsItsPictureInItsOwnColour) {
  const auto bodies = game::CarBodyCatalog::All();
  ASSERT_FALSE(bodies.empty());
  const int pixels = game::CarPortrait::Width * game::CarPortrait::Height;
  for (const game::CarBodyParams& body : bodies) {
    const engine::Image image = game::CarPortrait::Paint(body);
    ASSERT_EQ(image.Width(), game::CarPortrait::Width);
    const Coverage c = Measure(image, body.color);
    EXPECT_GT(c.opaque, pixels / 4) << body.id;
    EXPECT_LT(c.opaque, pixels * 9 / 10) << body.id;
    EXPECT_GT(c.painted, c.opaque / 5) << body.id << ": the body colour is missing";
    EXPECT_TRUE(c.cornersClear) << body.id;
  }
}

}  // namespace
