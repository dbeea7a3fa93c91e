/*
 * Compares the rectangles that layout produces with positions worked out by hand. The fixture
 * makes a bare canvas; the tests set the screen size, hang elements under the canvas, call Layout
 * and only then read world rectangles, whose x and y are the lower left corner.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiText.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

class RectLayoutTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    root = engine::Runtime::Get().ActiveScene().CreateObject("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
  }
  // New elements are anchored and pivoted at their parent's centre until a test changes that. They
  // share the name E, so tests keep the returned reference instead of looking them up.
  engine::RectTransform& Child(engine::GameObject* parent, glm::vec2 size = {100, 100}) {
    return engine::UiFactory::Rect(*engine::UiFactory::CreateElement("E", parent->GetTransform(), size));
  }
  engine::GameObject* root = nullptr;
};

TEST_F(RectLayoutTest, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
  engine::UiSystem::Get().SetScreen(1000, 500);
  auto& corner = Child(root, {200, 100});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({-10, -20});
  auto& stretched = Child(root);
  stretched.SetAnchors({0, 0}, {1, 0.5f});
  stretched.SetSizeDelta({-40, -20});
  auto& nested = Child(stretched.GetGameObject(), {50, 50});
  nested.SetAnchors({0, 0}, {0, 0});
  nested.SetPivot({0, 0});
  engine::UiSystem::Get().Layout();
  // The anchor is the screen corner (1000, 500). The offset puts the top right corner at (990,
  // 480), and taking off the size gives (790, 380).
  EXPECT_EQ(corner.WorldRect(), (engine::UiRect{790, 380, 200, 100}));
  // The anchors span 1000 by 250; the negative size delta shrinks that to 960 by 230, half of the
  // loss on each side because the pivot is central.
  EXPECT_EQ(stretched.WorldRect(), (engine::UiRect{20, 10, 960, 230}));
  EXPECT_EQ(nested.WorldRect(), (engine::UiRect{20, 10, 50, 50}));
}

TEST_F(RectLayoutTest, ScaleGrowsAnElementAndItsChildrenAboutThePivot) {
  engine::UiSystem::Get().SetScreen(1000, 1000);
  auto& parent = Child(root, {100, 100});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  auto& child = Child(parent.GetGameObject(), {10, 10});
  child.SetAnchoredPosition({10, 0});
  engine::UiSystem::Get().Layout();
  EXPECT_EQ(parent.WorldRect(), (engine::UiRect{400, 400, 200, 200}));
  // The parent's scale applies to the child's offset as well as its size: 10 becomes 20, which
  // puts the child's centre at (520, 500).
  EXPECT_EQ(child.WorldRect(), (engine::UiRect{510, 490, 20, 20}));
  EXPECT_EQ(child.WorldToLocal({520, 500}), glm::vec2(0, 0));
}

TEST_F(RectLayoutTest, ScalerMatchesWidthHeightOrBoth) {
  struct Case {
    float width, height, match, scale;
  };
  // Against the 1920 by 1080 reference, 2560 by 1080 gives ratios 4/3 and 1. Match 0 takes the
  // width's, 1 the height's, and 0.5 their geometric mean, about 1.155 and not the average 1.167.
  // A zero width falls back to scale 1.
  for (const Case& c : {Case{1920, 1080, 0.5f, 1}, Case{1280, 720, 0, 2.0f / 3}, Case{1280, 720, 1, 2.0f / 3},
                        Case{2560, 1080, 0, 4.0f / 3}, Case{2560, 1080, 1, 1}, Case{2560, 1080, 0.5f, std::sqrt(4.0f / 3)},
                        Case{0, 720, 0.5f, 1}}) {
    engine::CanvasScaler scaler;
    scaler.SetMatch(c.match);
    EXPECT_NEAR(scaler.ScaleFor(c.width, c.height), c.scale, 1e-4) << c.width << "x" << c.height << " match " << c.match;
  }
  // A scaled canvas is the reference size in canvas units.
  root->AddComponent<engine::CanvasScaler>();
  engine::UiSystem::Get().SetScreen(1280, 720);
  engine::UiSystem::Get().Layout();
  EXPECT_NEAR(root->GetComponent<engine::RectTransform>()->Rect().width, 1920, 0.01);
  EXPECT_NEAR(root->GetComponent<engine::Canvas>()->ScaleFactor(), 2.0f / 3, 1e-5);
}

TEST_F(RectLayoutTest, LayoutGroupsStackChildrenAndFitTheirContent) {
  engine::UiSystem::Get().SetScreen(1000, 1000);
  // Built from template text, as windows are.
  engine::GameObject* list = engine::SceneFile::InstantiateText(
      R"({"name": "List", "components": [{"type": "RectTransform", "_sizeDelta": [300, 10], "_pivot": [0.5, 1]},
          {"type": "VerticalLayoutGroup", "_spacing": 10, "_padding": [5, 5, 20, 20], "_controlChildSize": true, "_fitContent": true}],
          "children": [{"name": "A", "components": [{"type": "RectTransform", "_sizeDelta": [50, 100]}]},
                       {"name": "Off", "active": false, "components": [{"type": "RectTransform"}]},
                       {"name": "B", "components": [{"type": "RectTransform", "_sizeDelta": [50, 60]}]}]})",
      engine::Runtime::Get().ActiveScene(), &root->GetTransform());
  ASSERT_NE(list, nullptr);
  engine::UiSystem::Get().Layout();
  auto rectOf = [&](const char* name) { return list->GetTransform().Find(name)->GetGameObject()->GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::UiRect listRect = list->GetComponent<engine::RectTransform>()->WorldRect();
  // Off is inactive and takes neither height nor spacing; its spacing alone would make the sum 220
  // instead of 210.
  EXPECT_FLOAT_EQ(listRect.height, 20 + 100 + 10 + 60 + 20);
  EXPECT_FLOAT_EQ(listRect.YMax(), 500);  // grew downwards from its top pivot
  // Below the top at 500, padding leaves 480, so A ends at 380 and B starts 10 lower, at 370. The
  // group sets the width, 300 - 5 - 5 = 290, in place of each item's own 50.
  EXPECT_EQ(rectOf("A"), (engine::UiRect{355, 380, 290, 100}));
  EXPECT_EQ(rectOf("B"), (engine::UiRect{355, 310, 290, 60}));
}

}  // namespace

namespace {

// A label sized to fit shrinks until its longest word fits whole, even where a
// bigger size would fit the rectangle with the word cut over two lines.
TEST_F(RectLayoutTest, AutoSizedLabelKeepsItsWordsWhole) {
  engine::UiSystem::Get().SetScreen(1000, 500);
  auto& box = Child(root, {150, 80});
  auto* label = engine::UiFactory::AddText(*box.GetGameObject(), "Предложения", 40, engine::Color::White());
  label->SetWrap(true);
  label->SetAutoSize(true, 8, 40);
  engine::UiSystem::Get().Layout();
  const engine::UiTextLayoutResult& layout = label->Layout();
  EXPECT_EQ(layout.lineCount, 1);
  EXPECT_FALSE(layout.brokeWord);
  EXPECT_LT(label->ResolvedFontSize(), 40);
  EXPECT_LE(layout.size.x, 150.5f);
  // Two words still wrap at their space at a size that fits.
  label->SetText("Игровой портал");
  // No layout pass runs after SetText, so the label itself must take up its new text.
  EXPECT_EQ(label->Layout().lineCount, 2);
}

}  // namespace
