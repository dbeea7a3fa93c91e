/*
 * Checks which canvases the UiSystem lists as roots, and in what order. Both singletons are reset
 * before and after each test so that no canvas carries over. The tests read the list as names
 * after each group of changes, since disabling, deactivating and destroying must show at once,
 * without a frame in between.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

class RootCanvasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::UiSystem::Reset();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::UiSystem::Reset();
  }
  engine::Canvas* Add(const std::string& name, int sortOrder, engine::Transform* parent = nullptr) {
    auto* canvas = engine::Runtime::Get().ActiveScene().CreateObject(name, parent)->AddComponent<engine::Canvas>();
    canvas->SetSortOrder(sortOrder);
    return canvas;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (engine::Canvas* c : engine::UiSystem::Get().RootCanvases()) names.push_back(c->Name());
    return names;
  }
};

TEST_F(RootCanvasesTest, FollowsEnablingActivationDestructionAndSortOrder) {
  auto* hud = Add("hud", 0);
  auto* popup = Add("popup", 10);
  auto* menu = Add("menu", 0);
  Add("nested", 99, &menu->GetTransform());  // not a root: its parent has a canvas
  // hud and menu share order 0, so creation order decides between them; popup was made before
  // menu, but its 10 puts it last.
  EXPECT_EQ(Names(), (std::vector<std::string>{"hud", "menu", "popup"}));

  hud->SetEnabled(false);
  popup->GetGameObject()->SetActive(false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"menu"}));
  // Shown again: back in the place it first had among equal sort orders.
  hud->SetEnabled(true);
  popup->GetGameObject()->SetActive(true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"hud", "menu", "popup"}));

  engine::Destroy(menu->GetGameObject());
  // nested goes together with its parent and must not surface as a root of its own.
  EXPECT_EQ(Names(), (std::vector<std::string>{"hud", "popup"})) << "gone from the moment it is destroyed";
  engine::Runtime::Get().Frame(0.01);
  EXPECT_EQ(Names(), (std::vector<std::string>{"hud", "popup"}));
}

TEST_F(RootCanvasesTest, OnlyTheRuntimesScenesCountAndSurvivorsStay) {
  auto& runtime = engine::Runtime::Get();
  runtime.RegisterSceneBuilder("Next", [](engine::Scene& s) { s.CreateObject("next")->AddComponent<engine::Canvas>(); });
  auto* kept = Add("kept", 5);
  engine::DontDestroyOnLoad(kept->GetGameObject());
  Add("dropped", 0);
  engine::Scene loose("loose");
  loose.CreateObject("loose")->AddComponent<engine::Canvas>();
  EXPECT_EQ(Names(), (std::vector<std::string>{"dropped", "kept"}));
  ASSERT_TRUE(runtime.LoadScene("Next"));
  runtime.Frame(0.01);
  // The new scene is in place after one frame. kept survives the load and, though older, comes
  // after next, which has the default sort order.
  EXPECT_EQ(Names(), (std::vector<std::string>{"next", "kept"}));
}

}  // namespace
