/*
 * Draws every catalogue car body in one frame, then reads the pixels back to check that each
 * strongly coloured car shows its own paint. While the cars are submitted, one point on each flank
 * is stored in world space. After the frame, those points are projected through the same camera to
 * find where in the image to sample. Camera, sun and shadow distance are set before the frame
 * begins, and meshes and materials stay in local variables until it has ended.
 */
#include <cstdlib>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.hpp"
#include "game/presentation/CarBodyBuilder.hpp"
#include "tests/engine/render/GlTestContext.hpp"

namespace {

using engine::Color;

// Every shipped body side by side in the sun, as the garage would show them.
class CarBodyScreenshotTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 960, kHeight = 420;
  void SetUp() override {
    STREETLINE_NEEDS(gl.Open(kWidth, kHeight), "an OpenGL 3.3 context");
  }
  engine::test::GlTestContext gl;
};

TEST_F(CarBodyScreenshotTest, EveryBodyShowsItsPaint) {
  const auto bodies = game::CarBodyCatalog::All();
  std::vector<game::CarBodyModel> models;
  for (const auto& p : bodies) models.push_back(game::CarBodyBuilder::Build(p));
  auto ground = engine::MeshFactory::Plane(200, 200);
  auto groundMaterial = engine::Material::Colored(Color(0.55f, 0.56f, 0.55f));

  engine::CameraView camera;
  camera.Position = {0, 6.0f, -13.5f};
  camera.LookAt({0, 0.2f, 3.5f});
  camera.FieldOfView = 58;
  auto& r = gl.renderer;
  r.Environment().SunDirection = glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));
  r.Environment().ShadowDistance = 40;
  r.BeginFrame();
  r.Submit(*ground, *groundMaterial, glm::mat4(1.0f));
  std::vector<glm::vec3> doors;
  for (std::size_t i = 0; i < models.size(); ++i) {
    const int column = int(i % 6), row = int(i / 6);
    // Six cars to a row, centred on x = 0: column 0 stands at -13 and column 5 at +13. Index 6
    // starts the second row at z = 7, so the layout has room for twelve.
    const glm::vec3 at{(float(column) - 2.5f) * 5.2f, 0, row == 0 ? 0.0f : 7.0f};
    const glm::mat4 car = glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(-62.0f), glm::vec3(0, 1, 0));
    const auto& m = models[i];
    for (std::size_t s = 0; s < m.bodyMaterials.size(); ++s) r.Submit(*m.body, *m.bodyMaterials[s], car, s);
    for (std::size_t w = 0; w < 4; ++w) {
      glm::mat4 wheel = glm::translate(car, m.wheelPositions[w]);
      // One wheel mesh serves both sides: wheels 0 and 2 get a half turn about the vertical axis.
      if (w % 2 == 0) wheel = glm::rotate(wheel, glm::pi<float>(), glm::vec3(0, 1, 0));
      for (std::size_t s = 0; s < m.wheelMaterials.size(); ++s) r.Submit(*m.wheel, *m.wheelMaterials[s], wheel, s);
    }
    // The middle of the flank that faces the camera.
    doors.push_back(glm::vec3(car * glm::vec4(-bodies[i].width * 0.5f, bodies[i].beltHeight * 0.75f, 0.3f, 1)));
  }
  r.RenderCamera(camera);
  r.EndFrame();
  // Read before the swap, because OpenGL leaves the back buffer undefined after it.
  const engine::Image image = r.ReadPixels();
  gl.window->SwapBuffers();
  if (const char* dir = std::getenv("STREETLINE_SCREENSHOT_DIR")) image.SavePng(std::string(dir) + "/car_bodies.png");

  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Color paint = bodies[i].color;
    // The spread between channels decides whether hue can be judged: (0.8, 0.1, 0.1) spreads 0.7
    // and is checked, (0.5, 0.5, 0.6) spreads 0.1 and is skipped.
    const float strongest = std::max({paint.r, paint.g, paint.b}), weakest = std::min({paint.r, paint.g, paint.b});
    if (strongest - weakest < 0.3f) continue;  // greys, black and white tell nothing by hue
    const glm::vec3 p = camera.WorldToScreen(doors[i], kWidth, kHeight);
    const Color seen = image.Average(int(p.x) - 2, int(p.y) - 2, 5, 5);
    // Index of the strongest channel, a tie going to the earlier one. Comparing indexes rather
    // than values lets sun and shade change the brightness without failing the test.
    auto channel = [](const Color& c) { return c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2); };
    EXPECT_EQ(channel(seen), channel(paint)) << bodies[i].id << " seen " << seen.r << " " << seen.g << " " << seen.b;
  }
}

}  // namespace
