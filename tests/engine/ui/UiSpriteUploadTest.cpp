#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiFontCache.hpp"
#include "engine/ui/UiGlRenderer.hpp"
#include "tests/engine/render/GlTestContext.hpp"

namespace {

using engine::Color;

// The atlas keeps only its sprites' pixels and the renderer sends each one
// once, on a page only as tall as the sprites need: a sprite painted after the
// first frames (a car's portrait, news art) must still reach the texture, and
// the sprites before it must stay as they were.
TEST(UiSpriteUploadTest, SpritesPaintedAfterTheFirstFrameStillShow) {
  engine::test::GlTestContext gl;
  STREETLINE_NEEDS(gl.Open(320, 240), "an OpenGL 3.3 context");
  engine::SpriteAtlas atlas;
  engine::UiFontCache glyphs(false);
  engine::UiGlRenderer ui;
  ASSERT_TRUE(ui.Ready());
  auto centre = [&](const std::string& sprite) {
    const engine::Sprite* s = atlas.Find(sprite);
    EXPECT_NE(s, nullptr) << sprite;
    if (!s) return Color::Black();
    engine::UiDrawList list;
    list.SetCanvas(1, 240);
    list.Clear();
    list.AddRect(engine::UiTexture::Sprites, {100, 60, 120, 120}, s->uvMin, s->uvMax, Color::White());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Draw(list, atlas, glyphs, 320, 240);
    std::uint8_t px[4] = {};
    glReadPixels(160, 120, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    gl.window->SwapBuffers();
    return Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f);
  };
  EXPECT_GT(centre("White").g, 0.95f);
  ASSERT_TRUE(atlas.Add("Late", 16, 16, glm::vec4(0), [](float, float) { return Color(1, 0, 0, 1); }));
  const Color late = centre("Late");
  EXPECT_GT(late.r, 0.95f);
  EXPECT_LT(late.g, 0.05f);
  EXPECT_GT(centre("White").g, 0.95f) << "painting another sprite left the first one alone";
  // Taller than the page so far: the page grows and keeps what it held.
  ASSERT_TRUE(atlas.Add("Tall", 40, 400, glm::vec4(0), [](float, float) { return Color(0, 0, 1, 1); }));
  EXPECT_GT(centre("Tall").b, 0.95f);
  EXPECT_GT(centre("Late").r, 0.95f);
  ASSERT_GE(atlas.Painted().size(), 2u);
  const engine::SpritePixels& block = atlas.Painted().end()[-2];
  EXPECT_EQ(block.width, 18);
  EXPECT_EQ(block.rgba[3], 0) << "the rim around a sprite is transparent";
  EXPECT_EQ(block.rgba[(18 + 1) * 4 + 3], 255) << "inside it, the sprite";
}

}  // namespace
