/*
 * Checks which path targets the map turns into markers and how map points convert between world
 * and canvas. The marker test runs without the screens around the map: it places targets and a car
 * in an empty headless scene, lets a PathFinder choose the current target, and asks MapAgents to
 * collect after each change. The conversion test needs just one MapPicture.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/screens/map/MapAgents.hpp"
#include "game/screens/map/MapPicture.hpp"
#include "game/traffic/PathFinder.hpp"
#include "game/traffic/PathTarget.hpp"

namespace game {
namespace {

class MapAgentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonRegistry::ResetAll();
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    SingletonRegistry::ResetAll();
  }
  // The trigger box is added first, so PathTarget finds its collider already in place.
  static PathTarget* Target(engine::Scene& scene, glm::vec3 at) {
    engine::GameObject* o = scene.CreateObject("Target");
    o->GetTransform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    return o->AddComponent<PathTarget>();
  }
};

TEST_F(MapAgentsTest, TheCurrentTargetIsDrawnOneAndAHalfTimesLargerAndRemovedTargetsVanish) {
  engine::Scene& scene = engine::Runtime::Get().ActiveScene();
  PathTarget* near = Target(scene, {0, 0, 0});
  PathTarget* far = Target(scene, {300, 0, 0});
  auto* finder = scene.CreateObject("Navigation")->AddComponent<PathFinder>();
  engine::GameObject* car = scene.CreateObject("Car");
  // One frame passes before the path is requested, so the new components have been through their
  // start-up.
  engine::Runtime::Get().Frame(0.02);
  // The requested point is 2 units from the near target and 298 from the far one, so the near one
  // becomes current.
  finder->ShowPath(&car->GetTransform(), glm::vec3(2, 0, 0));
  ASSERT_EQ(finder->CurrentTarget(), near);

  MapAgents agents;
  auto markers = agents.Collect(scene);
  ASSERT_EQ(markers.size(), 2u);
  // Markers are told apart by position and not by order: the near target is at x = 0 and the other
  // at x = 300.
  for (const MapMarker& m : markers)
    EXPECT_FLOAT_EQ(m.scale, m.position.x == 0.0f ? MapAgents::CurrentTargetScale : 1.0f);
  EXPECT_EQ(MapAgents::Route().front(), car->GetTransform().Position());

  far->GetGameObject()->SetActive(false);  // a pick-up taken: its marker goes at once
  EXPECT_EQ(agents.Collect(scene).size(), 1u);
  // A target made later shows within a couple of seconds of frames; one destroyed goes at once.
  Target(scene, {-300, 0, 0});
  std::size_t shown = 0;
  // Gives up after 120 frames of 1/60 s, which is two seconds, and stops as soon as both the near
  // and the new target are shown.
  for (int frame = 0; frame < 120 && shown < 2; ++frame) {
    engine::Runtime::Get().Frame(1.0 / 60.0);
    shown = agents.Collect(scene).size();
  }
  EXPECT_EQ(shown, 2u);
  engine::Destroy(near->GetGameObject());
  EXPECT_EQ(agents.Collect(scene).size(), 1u);
}

TEST_F(MapAgentsTest, MapPointsGoToWorldAndBackAtAnyZoomAndTurn) {
  engine::Scene& scene = engine::Runtime::Get().ActiveScene();
  engine::GameObject* o = scene.CreateObject("Map");
  o->AddComponent<engine::RectTransform>();
  auto* picture = o->AddComponent<MapPicture>();
  for (float turn : {0.0f, 37.0f, -90.0f})
    for (float zoom : {0.12f, 1.5f}) {
      picture->LookAt({120, -40}, zoom, turn);
      for (glm::vec2 world : {glm::vec2(120, -40), glm::vec2(-500, 800), glm::vec2(33, 7)}) {
        // A round trip needs no expected canvas numbers, but two matching mistakes could cancel
        // out, so the fixed directions are checked separately below.
        const glm::vec2 back = picture->ToWorld(picture->ToCanvas(world));
        EXPECT_NEAR(glm::length(back - world), 0.0f, 0.01f) << turn << " " << zoom;
      }
    }
  // North is up on a map that is not turned, and a turn of 90 degrees puts it on the left.
  picture->LookAt({0, 0}, 1.0f, 0.0f);
  EXPECT_GT(picture->ToCanvas({0, 100}).y, picture->ToCanvas({0, 0}).y);
  picture->LookAt({0, 0}, 1.0f, 90.0f);
  // At zoom 1 a point 100 units north lands 100 to the left after the turn; asking for more than
  // 99 leaves room for rounding.
  EXPECT_LT(picture->ToCanvas({0, 100}).x, picture->ToCanvas({0, 0}).x - 99.0f);
}

}  // namespace
}  // namespace game
