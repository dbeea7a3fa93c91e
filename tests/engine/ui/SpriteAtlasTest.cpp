/*
 * Adds one sprite and looks it up: Find accepts a plain name or a path, matched by the part after
 * its last slash, and gives null for an unknown or empty name.
 */
#include <gtest/gtest.h>

#include "engine/ui/SpriteAtlas.hpp"

namespace {

TEST(SpriteAtlasTest, FindsSpritesByNameOrByTheFileNameOfAResourcePath) {
  engine::SpriteAtlas atlas;
  ASSERT_TRUE(atlas.Add("T_Cash", 8, 8, glm::vec4(0), [](float, float) { return engine::Color(1, 1, 1, 1); }));
  const engine::Sprite* byName = atlas.Find("T_Cash");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(atlas.Find("Icons/T_Cash"), byName);
  EXPECT_EQ(atlas.Find("Cars/Icons/T_Cash"), byName);
  EXPECT_EQ(atlas.Find("Icons/T_Gold"), nullptr);
  EXPECT_EQ(atlas.Find("Icons/"), nullptr);
}

}  // namespace
