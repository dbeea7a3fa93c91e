/*
 * Renders the shipped city through a real OpenGL context and judges the pictures by average
 * colours instead of comparing them with stored images. The fixture opens the context and builds
 * the city anew for each test; Shoot then draws one frame from a given camera and returns its
 * pixels. One test looks for sky and asphalt in the view from the player's start, the other tours
 * fixed viewpoints and rejects flat or dark pictures.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/city/City.hpp"
#include "game/city/CityBuilder.hpp"
#include "tests/engine/render/GlTestContext.hpp"
#include "tests/game/city/CityTestCity.hpp"

namespace {

using engine::Color;

class CityScreenshotTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override {
    engine::Runtime::Reset();
    STREETLINE_NEEDS(gl.Open(kWidth, kHeight), "an OpenGL 3.3 context");
    scene = std::make_unique<engine::Scene>("CityShots");
    city = game::CityBuilder::Build(game::test::ShippedCityLayout(), *scene);
    ASSERT_NE(city, nullptr);
  }
  void TearDown() override {
    // The scene goes before the runtime is reset, and gl is a member, so the context is still open
    // at this point.
    scene.reset();
    engine::Runtime::Reset();
  }

  engine::Image Shoot(const engine::CameraView& camera, const char* name) {
    auto& r = gl.renderer;
    r.BeginFrame();
    city->Submit(r);
    r.RenderCamera(camera);
    r.EndFrame();
    // Pixels are read before the swap, because OpenGL leaves the back buffer undefined after it.
    engine::Image image = r.ReadPixels();
    gl.window->SwapBuffers();
    if (const char* dir = std::getenv("STREETLINE_SCREENSHOT_DIR")) image.SavePng(std::string(dir) + "/" + name + ".png");
    return image;
  }

  // Behind and above where the player's car starts, looking along the street.
  engine::CameraView StreetView() const {
    const game::Slot* spawn = city->Layout().FindSlot("Spawn");
    const glm::vec3 forward{std::sin(glm::radians(spawn->yawDegrees)), 0, std::cos(glm::radians(spawn->yawDegrees))};
    engine::CameraView camera;
    // The camera sits 6.5 behind the spawn at height 2.3 and aims 12 ahead at height 1, so it
    // looks down by about 4 degrees.
    camera.Position = spawn->position - forward * 6.5f + glm::vec3(0, 2.3f, 0);
    camera.LookAt(spawn->position + forward * 12.0f + glm::vec3(0, 1.0f, 0));
    camera.FarClip = 1000;
    return camera;
  }

  engine::test::GlTestContext gl;
  std::unique_ptr<engine::Scene> scene;
  game::City* city = nullptr;
};

TEST_F(CityScreenshotTest, StreetLevelHasSkyAboveAndRoadBelow) {
  const engine::Image image = Shoot(StreetView(), "city_street");
  // Row 0 is the top of the picture, so this patch lies at the upper edge and the road patch near
  // the bottom.
  const Color sky = image.Average(kWidth / 2 - 40, 0, 80, 10);
  EXPECT_GT(sky.b, sky.r) << "sky";
  EXPECT_GT(sky.b, 0.55f) << "sky";
  // The road ahead of the car: grey asphalt, neither sky nor grass.
  const Color road = image.Average(kWidth / 2 - 30, kHeight - 40, 60, 30);
  EXPECT_LT(std::abs(road.r - road.b), 0.08f) << road.r << " " << road.g << " " << road.b;
  // The sky needs more than 0.55 blue, so no patch could pass both tests.
  EXPECT_LT(road.b, 0.5f);
}

// Each view of a part of the city draws something: neither a blank nor a flat
// picture (set STREETLINE_SCREENSHOT_DIR to keep them for looking at).
TEST_F(CityScreenshotTest, EveryViewOfTheCityShowsSomething) {
  struct View {
    const char* name;
    glm::vec3 from, to;
  } views[] = {
      {"city_high", {-420, 260, -700}, {0, 0, 0}},
      {"city_downtown", {30, 40, -260}, {0, 30, 60}},
      {"city_park", {-120, 3, 60}, {-40, 2, 150}},
      {"city_ring", {-1150 + 6, 3, -900}, {-1150 + 6, 2, -700}},
      {"city_beach", {1080, 4, 250}, {1120, 0, 330}},
      {"city_dirt", {-990, 12, 700}, {-900, 0, 800}},
      {"city_plaza", {-20, 14, -80}, {0, 6, 20}},
      {"city_ring_above", {-1120, 40, -800}, {-1150, 0, -760}},
      // From the driver's seat: downtown, a side street, past a park, at a junction of
      // avenues, and out in the low-rise quarters.
      {"drive_downtown", {4, 1.3f, -100}, {4, 1.2f, 0}},
      {"drive_street", {-357.5f, 1.3f, -700}, {-357.5f, 1.2f, -600}},
      {"drive_park", {-116, 1.3f, 40}, {-116, 1.2f, 200}},
      {"drive_junction", {364, 1.3f, -690}, {364, 1.0f, -600}},
      {"drive_outskirts", {602.5f, 1.3f, 300}, {602.5f, 1.2f, 400}},
      {"drive_avenue_junction", {484, 1.3f, -530}, {484, 1.0f, -480}},
      {"drive_past_park", {-597.5f, 1.3f, -790}, {-597.5f, 1.2f, -690}},
  };
  for (const View& v : views) {
    engine::CameraView camera;
    camera.Position = v.from;
    camera.LookAt(v.to);
    camera.FarClip = 1000;
    const engine::Image image = Shoot(camera, v.name);
    // Sums of the three channels run from 0 to 3, so both start at the opposite extreme.
    float darkest = 3, brightest = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The picture is split into 64 cells of 80 by 45 pixels. Averaging over a cell keeps a few
        // stray pixels from passing as contrast.
        const Color c = image.Average(x * kWidth / 8, y * kHeight / 8, kWidth / 8, kHeight / 8);
        darkest = std::min(darkest, c.r + c.g + c.b);
        brightest = std::max(brightest, c.r + c.g + c.b);
      }
    }
    EXPECT_GT(brightest - darkest, 0.3f) << v.name << " is flat";
    EXPECT_GT(brightest, 0.6f) << v.name << " is dark";
  }
}

}  // namespace
