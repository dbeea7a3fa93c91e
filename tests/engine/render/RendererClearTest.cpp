/*
 * Draws frames with no camera or with one covering the left half, at full and half render scale,
 * and checks which colour ends up on each side. Clear red and camera blue share no channel, so a
 * sample shows at once which of them reached it.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderQuality.hpp"
#include "tests/engine/render/GlTestContext.hpp"

namespace {

using engine::Color;

// The window's clear waits for the frame: what no camera covers must still show its colour.
class RendererClearTest : public ::testing::Test {
 protected:
  void SetUp() override { STREETLINE_NEEDS(gl.Open(160, 120), "an OpenGL 3.3 context"); }

  engine::Image Frame(float renderScale, bool withCamera) {
    engine::RenderQuality quality;
    quality.RenderScale = renderScale;
    gl.renderer.SetQuality(quality);
    gl.renderer.ClearTarget(kClear);
    gl.renderer.BeginFrame();
    if (withCamera) {
      engine::CameraView left;
      left.Viewport = {0, 0, 0.5f, 1};
      left.Clear = engine::CameraClear::SolidColor;
      left.Background = Color(0, 0, 1, 1);
      gl.renderer.RenderCamera(left);
    }
    gl.renderer.EndFrame();
    engine::Image image = gl.renderer.ReadPixels();
    // Swapped only after the read, because the back buffer's content is undefined once it has been
    // presented.
    gl.window->SwapBuffers();
    return image;
  }

  const Color kClear{1, 0, 0, 1};
  engine::test::GlTestContext gl;
};

TEST_F(RendererClearTest, WhatNoCameraCoversShowsTheClearColour) {
  for (const float scale : {1.0f, 0.5f})
    for (const bool withCamera : {false, true}) {
      const engine::Image image = Frame(scale, withCamera);
      SCOPED_TRACE(testing::Message() << "scale " << scale << (withCamera ? ", half-width camera" : ", no camera"));
      // In a window 160 wide the camera's half ends at x = 80. The samples cover 120 to 139 and 20
      // to 39, well away from that edge and any blur from upscaling.
      const Color right = image.Average(120, 40, 20, 40);
      EXPECT_GT(right.r, 0.9f);
      EXPECT_LT(right.b, 0.1f);
      const Color left = image.Average(20, 40, 20, 40);
      EXPECT_GT(withCamera ? left.b : left.r, 0.9f);
    }
}

}  // namespace
