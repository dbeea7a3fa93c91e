#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ui/Labels.hpp"
#include "game/ui/SafeArea.hpp"
#include "game/ui/SmallViews.hpp"
#include "game/data/TextAtlasNames.hpp"
#include "game/ui/UILine.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

class SmallComponentsTest : public testing_support::UiTestScene {};

TEST_F(SmallComponentsTest, SafeAreaMirrorsANotchToBothSides) {
  // A notch on the left only: 80 px off the left, nothing off the right.
  const glm::vec4 a = game::SafeArea::Anchors({80, 0, 1840, 1080}, 1920, 1080, true, true);
  EXPECT_FLOAT_EQ(a.x * 1920, 80);
  EXPECT_FLOAT_EQ(a.z * 1920, 1920 - 80);
  EXPECT_FLOAT_EQ(a.y, 0);
  EXPECT_FLOAT_EQ(a.w, 1);
  const glm::vec4 b = game::SafeArea::Anchors({0, 0, 1880, 1080}, 1920, 1080, true, true);
  EXPECT_FLOAT_EQ(b.x * 1920, 40);
  EXPECT_FLOAT_EQ(b.z * 1920, 1880);
  const glm::vec4 c = game::SafeArea::Anchors({80, 0, 1840, 1080}, 1920, 1080, false, true);
  EXPECT_FLOAT_EQ(c.z, 1);
}

TEST_F(SmallComponentsTest, PolylineHasTwoTrianglesASegmentAndTwoMoreAtEachJoint) {
  engine::GameObject* object = engine::SceneFile::InstantiateText(
      R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
          {"name": "Line", "components": [{"type": "RectTransform", "_sizeDelta": [100, 100]}, {"type": "UILine"}]}]})",
      engine::Runtime::Get().ActiveScene());
  Frame();
  auto* line = object->GetComponentInChildren<game::UILine>();
  line->UpdatePoints({{0, 0}}, 1);
  EXPECT_TRUE(line->GetMesh().indices.empty());
  line->UpdatePoints({{0, 50}, {50, 50}, {50, 100}}, 2);
  const auto& mesh = line->GetMesh();
  EXPECT_EQ(mesh.vertices.size(), 10u);
  EXPECT_EQ(mesh.indices.size(), 3u * (2 + 2 + 2));
  // Centred: (0, 50) is the left middle; thickness 10 × scale 2 gives 10 each side.
  EXPECT_NEAR(mesh.vertices[0].x, -50, 1e-4);
  EXPECT_NEAR(mesh.vertices[0].y, -10, 1e-4);
  EXPECT_NEAR(mesh.vertices[1].y, 10, 1e-4);
  EXPECT_NEAR(mesh.vertices[4].x, 0, 1e-4);
}

TEST_F(SmallComponentsTest, IconTagsAndPrices) {
  EXPECT_EQ(std::string(game::TextAtlasNames::Soft), "<sprite name=\"T_Cash\" color=#00FFBF>");
  EXPECT_EQ(game::TextAtlasNames::GetCurrencyIcon(game::CurrencyType(2)), std::string(game::TextAtlasNames::Hard));
  EXPECT_EQ(game::TextAtlasNames::GetCurrencyIcon(game::CurrencyType(7)), "");
  EXPECT_EQ(game::PriceLabel::Format(game::PriceType::Soft, 1500), std::string(game::TextAtlasNames::Soft) + " 1500");
  EXPECT_EQ(game::PriceLabel::Format(game::PriceType::None, 5), "");
  EXPECT_TRUE(game::PriceLabel::Format(game::PriceType::Ads, 0).starts_with(std::string(game::TextAtlasNames::Ads) + " "));
}

TEST_F(SmallComponentsTest, FpsLabelChangesAboutThreeTimesASecond) {
  engine::GameObject* object = engine::SceneFile::InstantiateText(
      R"({"name": "Fps", "components": [{"type": "RectTransform"}, {"type": "UiText"}, {"type": "FpsCounter", "_label": "."}]})",
      engine::Runtime::Get().ActiveScene());
  auto* label = object->GetComponent<engine::UiText>();
  engine::Time::SetTimeScale(0);
  int changes = 0;
  std::string last;
  for (int i = 0; i < 60; ++i) {
    Frame(1.0 / 60);
    if (!label->Text().empty()) ++changes, last = label->Text(), label->SetText("");
  }
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(last, "60 FPS");
}

}  // namespace
