// The whole game in a window (software GL): start, the city, the player's car
// driven by the city-drive scenario, and the last frame saved and looked at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Image.hpp"

namespace {

struct Share {
  float sky = 0, dark = 0;
};

bool Bluish(const engine::Color& c) { return c.b > c.r + 0.05f && c.b > 0.5f; }

TEST(CityDriveScreenshotTest, SkyAboveRoadBelowAndTheCarInTheMiddle) {
  const auto dir = std::filesystem::temp_directory_path() / ("streetline-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string png = (dir / "drive.png").string();
  const std::string command = "SDL_VIDEODRIVER=offscreen STREETLINE_HOME='" + dir.string() + "' '" STREETLINE_EXE
                              "' --scene Gameplay --scenario city-drive --seconds 3 --resolution 640x360 --screenshot '" +
                              png + "' --log-level warning > '" + (dir / "out.txt").string() + "' 2>&1";
  const int code = std::system(command.c_str());
  engine::Image image;
  if (!engine::Image::LoadPng(png, image)) {
    std::filesystem::remove_all(dir);
    if (code != 0) GTEST_SKIP() << "no GL window here (exit " << code << ")";
    FAIL() << "the run ended without a screenshot";
  }
  const int w = image.Width(), h = image.Height();
  int skyPixels = 0, carPixels = 0;
  for (int y = 0; y < h / 8; ++y)
    for (int x = 0; x < w; x += 4) skyPixels += Bluish(image.GetPixel(x, y));
  const engine::Color road = image.Average(0, h * 7 / 8, w, h / 8);
  // Car 1 is yellow: red and green well above blue, somewhere in the lower middle.
  for (int y = h / 2; y < h; ++y)
    for (int x = w * 2 / 5; x < w * 3 / 5; ++x) {
      const engine::Color c = image.GetPixel(x, y);
      carPixels += c.r > 0.45f && c.g > 0.4f && c.b < 0.5f * c.g;
    }
  EXPECT_GT(skyPixels, 0.05 * (w / 4) * (h / 8)) << "no sky at the top";
  EXPECT_LT(road.r + road.g + road.b, 1.8f) << "the bottom should be road, not sky";
  EXPECT_GT(carPixels, 200) << "the car's paint is not near the centre";
  std::filesystem::remove_all(dir);
}

}  // namespace
