#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.hpp"
#include "engine/render/RenderQuality.hpp"
#include "tests/engine/render/GlTestContext.hpp"

namespace {

// A 320x240 view with a 60 degree field: at 100 m one metre spans about 2 pixels.
class RendererSmallItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    STREETLINE_NEEDS(gl.Open(320, 240), "an OpenGL 3.3 context");
    camera.Position = {0, 0, 0};
    camera.LookAt({0, 0, 1});
    camera.FarClip = 2000;
    material = engine::Material::Colored(engine::Color::White());
  }

  // Draws boxes of these sizes (metres) at these distances ahead; returns the stats.
  engine::RenderStats Draw(float smallestPixels, std::initializer_list<std::pair<float, float>> sizeAndDistance) {
    engine::RenderQuality quality;
    quality.SmallestPixels = smallestPixels;
    gl.renderer.SetQuality(quality);
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    gl.renderer.BeginFrame();
    for (const auto& [size, distance] : sizeAndDistance) {
      meshes.push_back(engine::MeshFactory::Box(glm::vec3(size)));
      gl.renderer.Submit(*meshes.back(), *material, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, distance)));
    }
    gl.renderer.RenderCamera(camera);
    gl.renderer.EndFrame();
    gl.window->SwapBuffers();
    return gl.renderer.Stats();
  }

  engine::test::GlTestContext gl;
  engine::CameraView camera;
  std::shared_ptr<engine::Material> material;
};

TEST_F(RendererSmallItemsTest, DropsOnlyWhatSpansFewerPixelsThanTheLevelAllows) {
  // A 0.5 m box at 300 m is about half a pixel; a 0.5 m box at 10 m, a 20 m one at 300 m
  // and a box the camera stands inside are all plainly there.
  const auto all = {std::pair{0.5f, 300.0f}, std::pair{0.5f, 10.0f}, std::pair{20.0f, 300.0f}, std::pair{4.0f, 0.0f}};
  const engine::RenderStats kept = Draw(0.0f, all);
  EXPECT_EQ(kept.TooSmall, 0);
  EXPECT_EQ(kept.DrawCalls, 4);

  const engine::RenderStats dropped = Draw(3.0f, all);
  EXPECT_EQ(dropped.TooSmall, 1);
  EXPECT_EQ(dropped.DrawCalls, 3);
}

}  // namespace
