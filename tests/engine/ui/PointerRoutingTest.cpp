/*
 * Sends presses, drags and keys to the UiSystem and checks which button, list or window they
 * reach. The fixture builds one canvas whose buttons append their path to a shared click list; the
 * click tests send input, run a frame and compare that list, so an unwanted click shows up as
 * surely as a missing one. Pointer positions are pixels counted from the top, while rectangles and
 * scroll positions count upwards.
 */
#include "engine/ui/UiPointerRouter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiScrollRect.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

// Screen 1000×1000, canvas unscaled: canvas y = 1000 - pixel y.
class PointerRoutingTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    engine::UiSystem::Get().SetScreen(1000, 1000);
    // Positions count from the canvas centre (500, 500): Button covers x 100 to 300, Disabled x
    // 700 to 900, both at y 450 to 550. Content is 600 tall in a 200-tall viewport, so it scrolls
    // from 0 to 400.
    root = engine::SceneFile::InstantiateText(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "Button", "components": [{"type": "RectTransform", "_anchoredPosition": [-300, 0], "_sizeDelta": [200, 100]},
                                          {"type": "UiImage"}, {"type": "UiButton"}]},
        {"name": "Disabled", "components": [{"type": "RectTransform", "_anchoredPosition": [300, 0], "_sizeDelta": [200, 100]},
                                            {"type": "UiImage"}, {"type": "UiButton", "_interactable": false}]},
        {"name": "Viewport", "components": [{"type": "RectTransform", "_anchoredPosition": [0, -300], "_sizeDelta": [200, 200]},
                                            {"type": "UiImage", "_color": "#00000000"}, {"type": "UiRectMask"},
                                            {"type": "UiScrollRect", "_content": "Viewport/Content"}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [1, 1],
                                                          "_pivot": [0.5, 1], "_sizeDelta": [0, 600]}],
           "children": [{"name": "Clipped", "components": [{"type": "RectTransform", "_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1],
                                                            "_pivot": [0.5, 1], "_anchoredPosition": [0, -400], "_sizeDelta": [100, 100]},
                                                           {"type": "UiImage"}, {"type": "UiButton"}]}]}]}]})",
                                              engine::Runtime::Get().ActiveScene());
    Frame();
    // Disabled gets a handler too, so a click that slipped through to it would be recorded.
    for (const char* name : {"Button", "Disabled", "Viewport/Content/Clipped"})
      root->GetTransform().Find(name)->GetGameObject()->GetComponent<engine::UiButton>()->Clicked.Add([this, name] {
        clicks.push_back(name);
      });
  }
  engine::GameObject* root = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(PointerRoutingTest, ClicksReachOnlyTheEnabledButtonUnderThePointer) {
  Click({200, 500});
  Click({800, 500});  // the disabled button catches the pointer but does nothing
  Click({500, 500});  // nothing there
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(PointerRoutingTest, MaskedPartOfAButtonCannotBeClickedUntilScrolledIntoView) {
  // "Clipped" sits 400 below the top of the content, outside the 200-tall viewport at pixels y 700..900.
  Click({500, 850});
  EXPECT_TRUE(clicks.empty());
  auto* scroll = root->GetTransform().Find("Viewport")->GetGameObject()->GetComponent<engine::UiScrollRect>();
  // Scrolling by 350 lifts the content's top from pixel y 700 to 350, so Clipped, 400 lower,
  // covers 750 to 850. Pixel 850 is its very bottom edge, so the next click also needs that edge
  // to count as inside.
  scroll->SetContentPosition({0, 350});
  Frame();
  Click({500, 850});
  EXPECT_EQ(clicks, std::vector<std::string>{"Viewport/Content/Clipped"});
}

TEST_F(PointerRoutingTest, ReleasingElsewhereOrDraggingCancelsTheClick) {
  auto& ui = engine::UiSystem::Get();
  // The press lands on Button and the release on empty canvas; a click needs both on the same
  // button. The check comes at the end, together with the drag's.
  ui.PointerDown(-1, {200, 500});
  ui.PointerUp(-1, {500, 500});
  Frame();
  // A finger that drags the list scrolls it and clicks nothing.
  auto* content = root->GetTransform().Find("Viewport/Content")->GetGameObject()->GetComponent<engine::RectTransform>();
  ui.PointerDown(3, {500, 850});
  ui.PointerMove(3, {500, 800});
  ui.PointerMove(3, {500, 700});
  ui.PointerUp(3, {500, 700});
  Frame();
  EXPECT_TRUE(clicks.empty());
  // From 850 to 700 is 150 pixels, and the content has moved by all of it: the first step is not
  // lost to a drag threshold.
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150);
}

TEST_F(PointerRoutingTest, ScrollInertiaCarriesOnInRealTimeAndStopsAtTheEnd) {
  // At time scale 0 game time stands still, so any movement after the release must come from
  // unscaled time.
  engine::Time::SetTimeScale(0);
  auto& ui = engine::UiSystem::Get();
  auto* content = root->GetTransform().Find("Viewport/Content")->GetGameObject()->GetComponent<engine::RectTransform>();
  ui.PointerDown(1, {500, 880});
  Frame();
  // A frame after each 15-pixel step gives the drag a speed; six steps from 880 end at 790, where
  // the finger is lifted.
  for (int i = 1; i <= 6; ++i) {
    ui.PointerMove(1, {500, 880.0f - 15 * i});
    Frame();
  }
  ui.PointerUp(1, {500, 790});
  Frame();
  const float released = content->AnchoredPosition().y;
  Frames(0.5);
  EXPECT_GT(content->AnchoredPosition().y, released);
  Frames(5);
  EXPECT_LE(content->AnchoredPosition().y, 400.0f);  // 600 of content in 200 of view
  EXPECT_EQ(root->GetTransform().Find("Viewport")->GetGameObject()->GetComponent<engine::UiScrollRect>()->Velocity(), glm::vec2(0));
}

TEST_F(PointerRoutingTest, HiddenCanvasTakesNoInputAndArrowKeysMoveTheSelection) {
  root->GetTransform().Find("Button")->GetGameObject()->AddComponent<engine::Canvas>()->SetEnabled(false);
  Click({200, 500});
  EXPECT_TRUE(clicks.empty());
  root->GetTransform().Find("Button")->GetGameObject()->GetComponent<engine::Canvas>()->SetEnabled(true);
  auto& ui = engine::UiSystem::Get();
  // Unscrolled, Clipped is centred at canvas (500, -150), below and to the right of Button at
  // (200, 500), so Up and Left lead there.
  ui.Select(root->GetTransform().Find("Viewport/Content/Clipped")->GetGameObject()->GetComponent<engine::UiButton>());
  ui.Key(engine::UiKey::Up);
  ui.Key(engine::UiKey::Left);
  ui.Key(engine::UiKey::Submit);
  Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

}  // namespace

namespace {

TEST_F(PointerRoutingTest, ArrowKeysStayInsideAWindowThatCoversTheOthers) {
  // A dialog over the whole screen with one button of its own.
  engine::GameObject* dialog = engine::SceneFile::InstantiateText(
      R"({"name": "Dialog", "components": [{"type": "RectTransform"}, {"type": "Canvas", "_sortOrder": 10}],
      "children": [
        {"name": "Dim", "components": [{"type": "RectTransform", "_stretch": [0, 0, 0, 0]}, {"type": "UiImage", "_color": "#00000080"}]},
        {"name": "Ok", "components": [{"type": "RectTransform", "_anchoredPosition": [0, 200], "_sizeDelta": [200, 100]},
                                      {"type": "UiImage"}, {"type": "UiButton"}]}]})",
      engine::Runtime::Get().ActiveScene());
  Frame();
  dialog->GetTransform().Find("Ok")->GetGameObject()->GetComponent<engine::UiButton>()->Clicked.Add([this] {
    clicks.push_back("Ok");
  });
  auto& ui = engine::UiSystem::Get();
  // The lobby's button was selected before the dialog came: the first key moves into the dialog.
  ui.Select(root->GetTransform().Find("Button")->GetGameObject()->GetComponent<engine::UiButton>());
  // Ok is centred at canvas (500, 700), above and to the right of Button, so Down and Left both
  // point away from it. The first key enters the dialog all the same, and the next two find no
  // other button there. Had the selection stayed behind, Submit would have clicked Button.
  for (engine::UiKey key : {engine::UiKey::Down, engine::UiKey::Left, engine::UiKey::Down, engine::UiKey::Submit})
    ui.Key(key);
  Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
  // Keys show a frame around the selection; the mouse takes it away.
  EXPECT_TRUE(ui.FocusRingShown());
  engine::UiDrawList withRing, without;
  ui.BuildDrawList(withRing);
  ui.PointerMove(-1, {10, 10});
  Frame();
  EXPECT_FALSE(ui.FocusRingShown());
  ui.BuildDrawList(without);
  EXPECT_EQ(withRing.Vertices().size(), without.Vertices().size() + 16);
}

}  // namespace
