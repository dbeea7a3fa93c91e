// The frame's layout pass walks only what changed: each change must give the
// rectangles a full layout gives, and a still UI must cost no walk at all.
#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiRatioFitter.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

// A window-like tree: a stretched panel with a fitted list, a nested box four
// levels deep, a picture kept at a ratio, and a sibling panel.
constexpr const char* kTree = R"({"name": "Panel", "components": [{"type": "RectTransform", "_stretch": [20, 20, 20, 20]}],
  "children": [
    {"name": "List", "components": [{"type": "RectTransform", "_sizeDelta": [300, 10], "_pivot": [0.5, 1], "_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1]},
      {"type": "VerticalLayoutGroup", "_spacing": 10, "_padding": [5, 5, 20, 20], "_controlChildSize": true, "_fitContent": true}],
     "children": [{"name": "A", "components": [{"type": "RectTransform", "_sizeDelta": [50, 100]}]},
                  {"name": "B", "components": [{"type": "RectTransform", "_sizeDelta": [50, 60]}]},
                  {"name": "Off", "active": false, "components": [{"type": "RectTransform", "_sizeDelta": [50, 40]}]}]},
    {"name": "Box", "components": [{"type": "RectTransform", "_sizeDelta": [200, 200], "_anchoredPosition": [-200, -100]}],
     "children": [{"name": "Deep1", "components": [{"type": "RectTransform", "_stretch": [10, 10, 10, 10]}],
       "children": [{"name": "Deep2", "components": [{"type": "RectTransform", "_sizeDelta": [100, 80], "_pivot": [0, 0]}],
         "children": [{"name": "Leaf", "components": [{"type": "RectTransform", "_sizeDelta": [20, 20], "_anchorMin": [1, 1], "_anchorMax": [1, 1]}]}]}]}]},
    {"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "UiRatioFitter", "_mode": "FitInParent", "_aspectRatio": 2}]},
    {"name": "Side", "components": [{"type": "RectTransform", "_sizeDelta": [120, 50], "_anchorMin": [1, 0], "_anchorMax": [1, 0]}]}]})";

class RectRelayoutTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    ui().SetScreen(1000, 800);
    canvas = engine::Runtime::Get().ActiveScene().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    panel = engine::SceneFile::InstantiateText(kTree, engine::Runtime::Get().ActiveScene(), &canvas->GetTransform());
    ASSERT_NE(panel, nullptr);
  }
  static engine::UiSystem& ui() { return engine::UiSystem::Get(); }
  engine::GameObject* Object(const std::string& path) const {
    engine::Transform* t = panel->GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->GetGameObject() : nullptr;
  }
  engine::RectTransform& Rect(const std::string& path) const {
    return *Object(path)->GetComponent<engine::RectTransform>();
  }
  // Every active rectangle of the canvas by path, as last laid out.
  std::map<std::string, engine::UiRect> Snapshot() const {
    std::map<std::string, engine::UiRect> out;
    std::function<void(engine::Transform&, const std::string&)> walk = [&](engine::Transform& t, const std::string& path) {
      if (!t.GetGameObject()->ActiveSelf()) return;
      if (auto* rect = t.GetGameObject()->GetComponent<engine::RectTransform>()) out[path] = rect->WorldRect();
      for (engine::Transform* child : t.Children()) walk(*child, path + "/" + child->GetGameObject()->Name());
    };
    walk(canvas->GetTransform(), "Canvas");
    return out;
  }
  std::uint64_t WalkedBy(const std::function<void()>& step) {
    const std::uint64_t before = ui().RectsLaidOut();
    step();
    return ui().RectsLaidOut() - before;
  }
  engine::GameObject* canvas = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(RectRelayoutTest, AStillTreeIsWalkedOnceThenNotAgain) {
  EXPECT_EQ(WalkedBy([&] { Frame(); }), 11u);  // canvas, panel, list and its two shown items, box and three below, picture, side
  EXPECT_EQ(WalkedBy([&] { Frames(0.5); }), 0u);
  // A scaler's resolution or a new screen size lays out the whole canvas again.
  EXPECT_EQ(WalkedBy([&] { ui().SetScreen(1280, 720), Frame(); }), 11u);
  EXPECT_EQ(Rect("Side").WorldRect(), (engine::UiRect{1280 - 20 - 60, 20 - 25, 120, 50}));
  EXPECT_EQ(WalkedBy([&] { Frame(); }), 0u);
}

TEST_F(RectRelayoutTest, AChangeDeepInAStillTreeShowsTheSameFrameAndWalksOnlyItsPath) {
  Frames(0.1);
  engine::RectTransform& leaf = Rect("Box/Deep1/Deep2/Leaf");
  leaf.SetSizeDelta({40, 30});
  leaf.SetAnchoredPosition({5, -5});
  // The canvas, the panel, the box, the two between and the leaf itself.
  EXPECT_EQ(WalkedBy([&] { Frame(); }), 6u);
  // Box centre (500-200, 400-100); Deep1 is 180 wide with its centre there; Deep2 starts at its centre.
  EXPECT_EQ(leaf.WorldRect(), (engine::UiRect{300 + 100 - 20 + 5, 300 + 80 - 15 - 5, 40, 30}));
  EXPECT_EQ(WalkedBy([&] { Frame(); }), 0u);
}

// Each change, laid out by the frames' passes, must leave what a full layout of
// the whole canvas leaves, and then settle so that a still frame walks nothing.
TEST_F(RectRelayoutTest, EveryKindOfChangeLeavesWhatAFullLayoutLeaves) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"anchors", [&] { Rect("Box/Deep1/Deep2").SetAnchors({0.5f, 0}, {1, 0.5f}); }},
      {"pivot", [&] { Rect("Box").SetPivot({0, 1}); }},
      {"size of a stretched parent", [&] { Rect("").SetSizeDelta({-100, -300}); }},
      {"local position", [&] { Rect("Box/Deep1").SetLocalPosition({30, 40}); }},
      {"size along the anchors", [&] { Rect("Side").SetSizeWithCurrentAnchors(0, 333); }},
      {"scale", [&] { Object("Box")->GetTransform().SetLocalScale({2, 0.5f, 1}); }},
      {"new parent", [&] { Object("Box/Deep1/Deep2/Leaf")->GetTransform().SetParent(&Object("Side")->GetTransform(), false); }},
      {"list item shown", [&] { Object("List/Off")->SetActive(true); }},
      {"list item hidden", [&] { Object("List/A")->SetActive(false); }},
      {"list item destroyed", [&] { engine::Destroy(Object("List/B")); }},
      {"list item added", [&] { engine::UiFactory::CreateElement("New", Object("List")->GetTransform(), {10, 70}); }},
      {"list item moved out", [&] { Object("List/A")->GetTransform().SetParent(&Object("Box")->GetTransform(), false); }},
      {"ratio", [&] { Object("Picture")->GetComponent<engine::UiRatioFitter>()->SetAspectRatio(0.5f); }},
      {"hidden branch changed, then shown",
       [&] {
         Object("Box")->SetActive(false);
         Rect("Box/Deep1/Deep2").SetSizeDelta({10, 10});
         Frame();
         Object("Box")->SetActive(true);
       }},
      {"screen", [&] { ui().SetScreen(640, 1136); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Frames(0.1);
    c.change();
    Frames(0.05);
    const auto incremental = Snapshot();
    EXPECT_EQ(WalkedBy([&] { Frame(); }), 0u) << "a still frame after the change walks nothing";
    canvas->GetComponent<engine::RectTransform>()->LayoutAsRoot(ui().ScreenSize());
    const auto full = Snapshot();
    ASSERT_EQ(incremental.size(), full.size());
    for (const auto& [path, rect] : full) EXPECT_EQ(incremental.at(path), rect) << path;
  }
}

}  // namespace
