#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ui/CarouselView.hpp"
#include "game/ui/OptionSwitcher.hpp"
#include "game/ui/Switchers.hpp"
#include "game/ui/WindowTabulated.hpp"
#include "tests/support/UiTestScene.hpp"

namespace ui_tabs_test {

enum class Page { Cars = 0, Wheels = 1, Paint = 2 };

class TestTab : public game::TabBase<Page, game::PanelBase> {};
class TestTabs : public game::TabsController<Page, TestTab, game::PanelBase> {};
class TestLanding : public game::LandingController<Page, TestTab, game::PanelBase> {};

struct TestParameters : game::WindowTabulatedParameters<Page> {
  using WindowTabulatedParameters::WindowTabulatedParameters;
  int Value = 0;
};
class TestPanel : public game::WindowTabulatedPanel<TestParameters> {};
class TestWindowTab : public game::WindowTabulatedTab<TestParameters, Page, TestPanel> {};
class TestWindowTabs : public game::TabsController<Page, TestWindowTab, TestPanel> {};
class TestWindow : public game::WindowTabulated<Page, TestParameters, TestWindowTab, TestPanel> {};

struct TestData : game::ICarouselData {
  int Id = 0;
};
class TestItem : public engine::Component, public game::ICarouselItem<TestData> {
 public:
  static inline std::vector<int> clicked;
  void Visit(engine::Archive& a) override { a.Field("_icon", _icon); }
  const TestData& Data() const override { return _data; }
  void Init(const TestData& data) override { _data = data; }
  void OnClick() override { clicked.push_back(_data.Id); }
  engine::UiImage* Icon() const { return _icon.Get(); }

 private:
  engine::Ref<engine::UiImage> _icon;
  TestData _data;
};
class TestCarousel : public game::CarouselView<TestItem, TestData> {};

}  // namespace ui_tabs_test

STREETLINE_ENUM_NAMES(ui_tabs_test::Page, {ui_tabs_test::Page::Cars, "Cars"}, {ui_tabs_test::Page::Wheels, "Wheels"},
                      {ui_tabs_test::Page::Paint, "Paint"});

namespace ui_tabs_test {

STREETLINE_COMPONENT(TestTab);
STREETLINE_COMPONENT(TestTabs);
STREETLINE_COMPONENT(TestLanding);
STREETLINE_COMPONENT(TestPanel);
STREETLINE_COMPONENT(TestWindowTab);
STREETLINE_COMPONENT(TestWindowTabs);
STREETLINE_COMPONENT(TestWindow);
STREETLINE_COMPONENT(TestItem);
STREETLINE_COMPONENT(TestCarousel);

namespace {

std::string Tab(const std::string& type, const std::string& name, const std::string& tabType = "TestTab") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "UiButton"},
    {"type": ")" + tabType + R"(", "Type": ")" + type + R"(", "Panel": "Panels/)" + type + R"("}]})";
}
std::string Panel(const std::string& type, float y, const std::string& panelType = "PanelBase") {
  return R"({"name": ")" + type + R"(", "components": [{"type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [0, 1],
    "_pivot": [0, 1], "_anchoredPosition": [0, )" + std::to_string(-y) + R"(], "_sizeDelta": [400, 600]},
    {"type": ")" + panelType + R"("}]})";
}

class TabsTest : public testing_support::UiTestScene {
 protected:
  engine::GameObject* Build(const std::string& json) {
    return engine::SceneFile::InstantiateText(json, engine::Runtime::Get().ActiveScene());
  }
  template <class TTab>
  static std::vector<bool> Selected(const std::vector<TTab*>& tabs) {
    std::vector<bool> out;
    for (auto* tab : tabs) out.push_back(tab->IsSelected);
    return out;
  }
};

TEST_F(TabsTest, SelectingTheSelectedTabUnselectsAndSelectsItAgain) {
  engine::GameObject* root = Build(R"({"name": "Root", "components": [{"type": "RectTransform"}, {"type": "TestTabs"}],
    "children": [)" + Tab("Cars", "A") + "," + Tab("Wheels", "B") + "," + Tab("Paint", "C") +
                                   R"(, {"name": "Panels", "components": [{"type": "RectTransform"}], "children": [)" +
                                   Panel("Cars", 0) + "," + Panel("Wheels", 600) + "," + Panel("Paint", 1200) + "]}]}");
  auto* tabs = root->GetComponent<TestTabs>();
  tabs->Init();
  ASSERT_EQ(tabs->Tabs().size(), 3u);
  EXPECT_EQ(Selected(tabs->Tabs()), (std::vector<bool>{false, false, false}));
  std::vector<std::string> events;
  auto on = tabs->TabSelected.Subscribe([&](TestTab& t) { events.push_back("+" + t.Name()); });
  auto off = tabs->TabUnSelected.Subscribe([&](TestTab& t) { events.push_back("-" + t.Name()); });

  tabs->Select(Page::Wheels);
  TestTab* b = tabs->Tabs()[1];
  EXPECT_EQ(tabs->SelectedTab(), b);
  EXPECT_FALSE(b->Button()->IsInteractable());
  // A click on another tab moves the selection; the tabs controller never hides panels itself.
  tabs->Tabs()[2]->Button()->Clicked.Raise();
  EXPECT_TRUE(b->Button()->IsInteractable());
  tabs->Select(*tabs->Tabs()[2]);
  EXPECT_EQ(events, (std::vector<std::string>{"+B", "-B", "+C", "-C", "+C"}));
  EXPECT_EQ(Selected(tabs->Tabs()), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(root->GetTransform().Find("Panels/Cars")->GetGameObject()->ActiveSelf());
}

TEST_F(TabsTest, TabulatedWindowShowsOnlyTheSelectedPanelWithTheWindowsParameters) {
  engine::GameObject* root = Build(
      R"({"name": "Window", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "TestWindow", "_tabsController": "Tabs"}],
    "children": [{"name": "Tabs", "components": [{"type": "RectTransform"}, {"type": "TestWindowTabs"}]},
    {"name": "TabRow", "components": [{"type": "RectTransform"}], "children": [)" +
      Tab("Cars", "A", "TestWindowTab") + "," + Tab("Paint", "C", "TestWindowTab") +
      R"(]}, {"name": "Panels", "components": [{"type": "RectTransform"}], "children": [)" + Panel("Cars", 0, "TestPanel") +
      "," + Panel("Paint", 0, "TestPanel") + "]}]}");
  // The controller finds the tabs below itself: put the row under it.
  root->GetTransform().Find("TabRow")->SetParent(root->GetTransform().Find("Tabs"), false);
  auto* window = root->GetComponent<TestWindow>();
  window->Init(game::WindowData{});
  auto* cars = root->GetTransform().Find("Panels/Cars")->GetGameObject();
  auto* paint = root->GetTransform().Find("Panels/Paint")->GetGameObject();
  TestParameters parameters(Page::Paint);
  parameters.Value = 7;
  window->Show(parameters);
  EXPECT_TRUE(paint->ActiveSelf());
  EXPECT_EQ(paint->GetComponent<TestPanel>()->Parameters.Value, 7);
  window->Show(TestParameters(Page::Cars));
  EXPECT_TRUE(cars->ActiveSelf());
  EXPECT_FALSE(paint->ActiveSelf());
  window->Hide();
  EXPECT_FALSE(cars->ActiveSelf());
}

TEST_F(TabsTest, LandingJumpsToTheTabsPanelAndTheTabsFollowTheScrolling) {
  engine::GameObject* root = Build(R"({"name": "Root", "components": [{"type": "RectTransform", "_sizeDelta": [400, 600]},
    {"type": "TestLanding", "_scrollRect": "Scroll"}], "children": [
    {"name": "Row", "components": [{"type": "RectTransform"}], "children": [)" + Tab("Cars", "A") + "," + Tab("Wheels", "B") +
                                   "," + Tab("Paint", "C") + R"(]},
    {"name": "Scroll", "components": [{"type": "RectTransform", "_sizeDelta": [400, 600]},
      {"type": "UiScrollRect", "_content": "Scroll/Panels", "_viewport": "Scroll"}], "children": [
      {"name": "Panels", "components": [{"type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [0, 1], "_pivot": [0, 1],
        "_sizeDelta": [400, 1800]}], "children": [)" +
                                   Panel("Cars", 0) + "," + Panel("Wheels", 600) + "," + Panel("Paint", 1200) + "]}]}]}");
  // Panels are found from the tabs' paths: they live under Scroll here.
  for (auto* tab : root->GetComponentsInChildren<TestTab>())
    tab->Panel = root->GetTransform().Find("Scroll/Panels/" + std::string(engine::EnumToName(tab->Type)))->GetGameObject()->GetComponent<game::PanelBase>();
  engine::UiSystem::Get().SetScreen(400, 600);
  Frame();
  auto* landing = root->GetComponent<TestLanding>();
  landing->Init();
  auto* content = root->GetTransform().Find("Scroll/Panels")->GetGameObject()->GetComponent<engine::RectTransform>();
  landing->Select(Page::Paint);
  EXPECT_EQ(landing->SelectedTab()->Type, Page::Paint);
  EXPECT_NEAR(content->LocalPosition().y, landing->Panels()[2].StartLocalPosition.y, 1e-3);
  // Panel starts 600 apart: scrolling to just past the middle one selects it, without a jump.
  auto* scroll = root->GetTransform().Find("Scroll")->GetGameObject()->GetComponent<engine::UiScrollRect>();
  const glm::vec2 middle = landing->Panels()[1].StartLocalPosition;
  scroll->SetContentPosition(content->AnchoredPosition() + (middle - content->LocalPosition()) + glm::vec2(0, 100));
  EXPECT_EQ(landing->SelectedTab()->Type, Page::Wheels);
  EXPECT_NEAR(content->LocalPosition().y, middle.y + 100, 1e-3);
}

class CarouselTest : public TabsTest {
 protected:
  void SetUp() override {
    TabsTest::SetUp();
    TestItem::clicked.clear();
    engine::GameObject* root = Build(R"({"name": "Carousel", "components": [{"type": "RectTransform", "_sizeDelta": [600, 300]},
      {"type": "UiImage"}, {"type": "TestCarousel", "_itemsViewport": "Viewport", "_itemsLayout": "Viewport/Strip",
       "_itemTemplate": "Viewport/Strip/Item", "_indicatorsLayout": "Dots", "_indicatorTemplate": "Dots/Dot"}],
      "children": [
      {"name": "Viewport", "components": [{"type": "RectTransform", "_sizeDelta": [600, 300]}], "children": [
        {"name": "Strip", "components": [{"type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [0, 1], "_pivot": [0, 1]},
          {"type": "HorizontalLayoutGroup", "_fitContent": true}], "children": [
          {"name": "Item", "components": [{"type": "RectTransform", "_sizeDelta": [600, 300]}, {"type": "TestItem", "_icon": "Viewport/Strip/Item/Icon"}],
           "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]}]}]}]},
      {"name": "Dots", "components": [{"type": "RectTransform"}, {"type": "HorizontalLayoutGroup"}], "children": [
        {"name": "Dot", "components": [{"type": "RectTransform", "_sizeDelta": [40, 8]}, {"type": "CarouselIndicator", "_imageForeground": "Dots/Dot/Fill"}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "UiImage", "_type": "Filled"}]}]}]}]})");
    carousel = root->GetComponent<TestCarousel>();
    dots = root->GetTransform().Find("Dots")->GetGameObject();
  }
  void Show(int count) {
    std::vector<TestData> data(count);
    for (int i = 0; i < count; ++i) data[i].Id = 10 + i;
    carousel->UpdateView(data);
    Frame();
  }
  void Swipe(float share) {
    engine::PointerEventData data;
    data.pressPosition = {600, 300};
    data.position = {600 + share * engine::UiSystem::Get().ScreenSize().x, 300};
    carousel->OnBeginDrag(data);
    carousel->OnDrag(data);
    carousel->OnEndDrag(data);
  }
  TestCarousel* carousel = nullptr;
  engine::GameObject* dots = nullptr;
};

TEST_F(CarouselTest, ThreeItemsFromTheFirstWalkBackAndForth) {
  Show(3);
  ASSERT_EQ(carousel->ItemsCount(), 3);
  EXPECT_TRUE(dots->ActiveSelf());
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  // The copies are whole: each item's icon is its own.
  EXPECT_NE(carousel->Item(1)->Icon(), nullptr);
  EXPECT_NE(carousel->Item(1)->Icon(), carousel->Item(0)->Icon());
  std::vector<int> shown;
  for (int i = 0; i < 6; ++i) {
    Frames(carousel->ShowDuration());
    shown.push_back(carousel->CurrentIndex());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 1, 0, 1, 2}));
  // The page mark of the item in view fills; the one before it empties.
  Frames(1);
  EXPECT_NEAR(carousel->Indicator(2)->Foreground()->FillAmount(), 1, 1e-4);
  EXPECT_NEAR(carousel->Indicator(1)->Foreground()->FillAmount(), 0, 1e-4);
  carousel->OnPointerClick(*std::make_unique<engine::PointerEventData>());
  EXPECT_EQ(TestItem::clicked, (std::vector<int>{12}));
}

TEST_F(CarouselTest, OneItemShowsNoMarksNeverMovesAndClicksOpenIt) {
  Show(1);
  EXPECT_FALSE(dots->ActiveSelf());
  Swipe(-0.5f);
  Frames(carousel->ShowDuration() * 2);
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  engine::PointerEventData click;
  carousel->OnPointerClick(click);
  EXPECT_EQ(TestItem::clicked, (std::vector<int>{10}));
}

TEST_F(CarouselTest, ShortSwipesKeepTheDirectionAndLongOnesSetIt) {
  Show(3);
  Swipe(-0.1f);  // short: still right, one on
  EXPECT_EQ(carousel->CurrentIndex(), 1);
  EXPECT_EQ(carousel->CurrentDirection(), 1);
  Swipe(0.5f);  // a long swipe to the right goes back
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  EXPECT_EQ(carousel->CurrentDirection(), 0);
  // The auto-advance starts over from the swipe.
  Frames(carousel->ShowDuration() - 0.5);
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  Frames(1);
  EXPECT_EQ(carousel->CurrentIndex(), 1);
}

TEST_F(TabsTest, OptionSwitcherWrapsWhenLoopedElseStopsWithItsArrowOff) {
  for (bool looped : {true, false}) {
    engine::GameObject* root = Build(R"({"name": "Switch", "components": [{"type": "RectTransform"},
      {"type": "OptionTextSwitcher", "_leftButton": "Left", "_rightButton": "Right", "_valueText": "Value", "_looped": )" +
                                     std::string(looped ? "true" : "false") + R"(,
       "_items": [{"Key": "low"}, {"Key": "medium"}, {"Key": "high"}]}], "children": [
      {"name": "Left", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "UiButton"}]},
      {"name": "Right", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "UiButton"}]},
      {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "UiText"}]}]})");
    Frame();
    auto* switcher = root->GetComponent<game::OptionTextSwitcher>();
    auto* right = root->GetTransform().Find("Right")->GetGameObject()->GetComponent<engine::UiButton>();
    auto* left = root->GetTransform().Find("Left")->GetGameObject()->GetComponent<engine::UiButton>();
    switcher->Init(2);
    EXPECT_EQ(switcher->Item()->Key, "high");
    right->Clicked.Raise();
    EXPECT_EQ(switcher->Index(), looped ? 0 : 2) << looped;
    EXPECT_EQ(right->IsInteractable(), looped) << looped;
    left->Clicked.Raise();
    EXPECT_EQ(switcher->Index(), looped ? 2 : 1) << looped;
    // The shown text is the key's translation (the key itself when the table has none).
    EXPECT_EQ(root->GetTransform().Find("Value")->GetGameObject()->GetComponent<engine::UiText>()->Text(),
              looped ? "high" : "medium");
  }
}

TEST_F(TabsTest, SelectableButtonTurnsItsSwitchersWithItsState) {
  engine::GameObject* root = Build(R"({"name": "Button", "components": [{"type": "RectTransform"}, {"type": "UiImage"},
    {"type": "UiButton"}, {"type": "ColorSwitcher", "_states": [{"_graphic": ".", "_enabledItem": "#FF9E1A", "_disabledItem": "#2A2F3B"}]},
    {"type": "SelectableButton", "_colorSwitcher": "."}]})");
  auto* button = root->GetComponent<game::SelectableButton>();
  auto* image = root->GetComponent<engine::UiImage>();
  button->Select();
  EXPECT_TRUE(button->IsSelected);
  EXPECT_FALSE(button->Button()->IsInteractable());
  // Selected, the tab is inert but keeps the selected colour at full strength after frames have run.
  for (int i = 0; i < 60; ++i) engine::Runtime::Get().Frame(1.0 / 60);
  EXPECT_NEAR(image->DrawnColor().r, 1.0f, 1e-3);
  EXPECT_NEAR(image->DrawnColor().a, 1.0f, 1e-3);
  button->UnSelect();
  EXPECT_TRUE(button->Button()->IsInteractable());
  for (int i = 0; i < 60; ++i) engine::Runtime::Get().Frame(1.0 / 60);
  EXPECT_NEAR(image->DrawnColor().r, 0x2A / 255.0f, 1e-3);
  // A colour set from outside while the button eases its tint is kept.
  image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
  for (int i = 0; i < 60; ++i) engine::Runtime::Get().Frame(1.0 / 60);
  EXPECT_NEAR(image->DrawnColor().b, 0.6f, 1e-3);
}

}  // namespace
}  // namespace ui_tabs_test
