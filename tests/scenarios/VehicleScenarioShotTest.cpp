// A vehicle scenario in a window on software GL: its --screenshot shows the run,
// the ground below the horizon and the car in the middle, not an empty frame.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Image.hpp"

namespace {

TEST(VehicleScenarioShotTest, ScreenshotShowsTheGroundAndTheCar) {
  const auto dir = std::filesystem::temp_directory_path() / ("streetline-vehicle-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto out = dir / "out.txt", shot = dir / "skidpad.png";
  const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null STREETLINE_HOME='" + dir.string() +
                              "' '" STREETLINE_EXE "' --scenario skidpad --seconds 3 --resolution 320x240 --quality low "
                              "--screenshot '" + shot.string() + "' > '" + out.string() + "' 2>&1";
  const int code = std::system(command.c_str());
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  engine::Image image;
  const bool loaded = engine::Image::LoadPng(shot.string(), image);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(code, 0) << text.str();
  ASSERT_TRUE(loaded) << text.str();
  ASSERT_EQ(image.Width(), 320);
  // The lower half is ground: grey asphalt with its lighter grid lines, many shades.
  int grey = 0, light = 0;
  for (int y = image.Height() / 2; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const engine::Color c = image.GetPixel(x, y);
      const float spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
      if (spread < 0.08f && c.r > 0.2f && c.r < 0.5f) ++grey;
      if (spread < 0.12f && c.r > 0.6f) ++light;
    }
  const int half = image.Width() * image.Height() / 2;
  EXPECT_GT(grey, half / 3);
  EXPECT_GT(light, half / 200);
  // The car, red, sits in the middle of the frame.
  int red = 0;
  for (int y = image.Height() / 3; y < image.Height(); ++y)
    for (int x = image.Width() / 3; x < 2 * image.Width() / 3; ++x) {
      const engine::Color c = image.GetPixel(x, y);
      red += c.r > 0.35f && c.r > 1.6f * c.g && c.r > 1.6f * c.b;
    }
  EXPECT_GT(red, 200);
}

}  // namespace
