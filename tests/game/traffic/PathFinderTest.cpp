#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/foundation/Layers.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/foundation/TimeHelper.hpp"
#include "game/traffic/CityNavigation.hpp"
#include "game/traffic/PathFinder.hpp"
#include "game/traffic/PathTarget.hpp"
#include "tests/game/city/CityTestCity.hpp"
#include "tests/support/LogCapture.hpp"

namespace game {
namespace {

// Open ground with one roof on it, two path targets 15 m apart and the free marker.
class PathFinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonRegistry::ResetAll();
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
    engine::Scene& scene = engine::Runtime::Get().ActiveScene();
    Box(scene, "Ground", {0, -0.5f, 0}, {600, 1, 600}, Layers::Asphalt);
    Box(scene, "Roof", {200, 10, 0}, {40, 20, 40}, Layers::Buildings);
    a = Target(scene, "A", {0, 0, 0});
    b = Target(scene, "B", {15, 0, 0});
    engine::GameObject* finderObject = scene.CreateObject("Navigation");
    marker = Target(scene, "FreeMarker", {0, 0, 0}, &finderObject->GetTransform());
    finder = finderObject->AddComponent<PathFinder>();
    finder->_point = marker;
    finder->_groundMask = engine::LayerMask::Bit(Layers::Asphalt);
    finder->HidePath();  // as on a scene's load, where the fields come before the wake-up
    car = scene.CreateObject("Car");
    car->GetTransform().SetPosition({-100, 0.5f, -50});
    engine::Runtime::Get().Frame(0.02);
  }
  void TearDown() override {
    TimeHelper::StartTime();
    engine::Runtime::Reset();
    SingletonRegistry::ResetAll();
  }
  static void Box(engine::Scene& scene, const char* name, glm::vec3 at, glm::vec3 size, int layer) {
    engine::GameObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
  static PathTarget* Target(engine::Scene& scene, const char* name, glm::vec3 at, engine::Transform* parent = nullptr) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    o->SetLayer(Layers::Triggers);
    o->GetTransform().SetPosition(at);
    auto* volume = o->AddComponent<engine::BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize({6, 4, 6});
    return o->AddComponent<PathTarget>();
  }
  void Pick(glm::vec3 at) { finder->ShowPath(&car->GetTransform(), at); }

  PathTarget *a = nullptr, *b = nullptr, *marker = nullptr;
  PathFinder* finder = nullptr;
  engine::GameObject* car = nullptr;
};

TEST_F(PathFinderTest, MapPicksChooseTargetsMarkerOrKeepTheRoute) {
  testing_support::LogCapture log;
  // Within 20 m of both targets, and nearer to A: A, even though open ground lies right under the tap.
  Pick({6, 0, 3});
  EXPECT_EQ(finder->CurrentTarget(), a);
  EXPECT_FALSE(marker->GetGameObject()->ActiveSelf());
  // Another target switches to it.
  Pick({14, 0, 0});
  EXPECT_EQ(finder->CurrentTarget(), b);
  // The current target again removes the route.
  Pick({15, 0, 1});
  EXPECT_EQ(finder->CurrentTarget(), nullptr);
  EXPECT_FALSE(finder->Points().has_value());
  EXPECT_TRUE(log.Has("[PathFinder::GetNewTarget] Same point, removing point"));

  // Open ground far from any target: the free marker goes there, shown, and the route leads to it.
  Pick({100, 0, 120});
  ASSERT_EQ(finder->CurrentTarget(), marker);
  EXPECT_TRUE(marker->GetGameObject()->ActiveSelf());
  EXPECT_NEAR(glm::length(marker->GetTransform().Position() - glm::vec3(100, 0, 120)), 0.0f, 0.01f);
  ASSERT_TRUE(finder->Points().has_value());
  EXPECT_EQ(finder->Points()->back(), marker->GetTransform().Position());

  // A roof is no ground: the route stays as it was.
  Pick({200, 0, 0});
  EXPECT_EQ(finder->CurrentTarget(), marker);
  EXPECT_TRUE(finder->Points().has_value());
  EXPECT_TRUE(log.Has("[PathFinder::GetNewTarget] Invalid point, don't change point"));

  // Picking a target hides the marker again.
  Pick({1, 0, 0});
  EXPECT_EQ(finder->CurrentTarget(), a);
  EXPECT_FALSE(marker->GetGameObject()->ActiveSelf());
}

TEST_F(PathFinderTest, TheRouteFollowsItsEndsEveryTenthOfASecondAndStopsWhenOneVanishes) {
  TimeHelper::StopTime();  // the full map pauses the game: the first route still comes at once
  finder->ShowPath(&car->GetTransform(), &a->GetTransform());
  ASSERT_TRUE(finder->Points().has_value());
  EXPECT_EQ(finder->Points()->front(), car->GetTransform().Position());
  EXPECT_EQ(finder->Points()->back(), a->GetTransform().Position());
  EXPECT_EQ(finder->CurrentTarget(), nullptr);  // a transform route names no target
  TimeHelper::StartTime();

  car->GetTransform().SetPosition({-90, 0.5f, -50});
  engine::Runtime::Get().Frame(0.02);
  EXPECT_NE(finder->Points()->front(), car->GetTransform().Position());  // not yet: 0.1 s between refreshes
  for (int i = 0; i < 6; ++i) engine::Runtime::Get().Frame(0.02);
  EXPECT_EQ(finder->Points()->front(), car->GetTransform().Position());

  testing_support::LogCapture log;
  const std::vector<glm::vec3> last = *finder->Points();
  engine::Destroy(a->GetGameObject());
  for (int i = 0; i < 10; ++i) engine::Runtime::Get().Frame(0.02);
  EXPECT_TRUE(log.Has("[PathFinder::UpdatePath] Target is null"));
  EXPECT_EQ(log.Count("Target is null"), 1u);  // the routine ended
  ASSERT_TRUE(finder->Points().has_value());
  EXPECT_EQ(*finder->Points(), last);
}

TEST_F(PathFinderTest, DrivingIntoTheCurrentTargetEndsTheRouteOtherTargetsDoNot) {
  Pick({0, 0, 0});
  ASSERT_EQ(finder->CurrentTarget(), a);
  finder->ReportTriggerCollision(b);
  EXPECT_TRUE(finder->Points().has_value());
  finder->ReportTriggerCollision(a);
  EXPECT_FALSE(finder->Points().has_value());
  EXPECT_EQ(finder->CurrentTarget(), nullptr);
}

TEST_F(PathFinderTest, ARouteWaitsForAMeshStillBeingBuiltAndRunsOverIt) {
  const CityLayout& layout = *test::ShippedCityLayout();
  finder->SetNavMesh(CityNavigation::BuildInBackground(layout));
  const glm::vec3 spawn = layout.FindSlot("Spawn")->position;
  const auto targets = layout.SlotsWithPrefix("Target_");
  ASSERT_FALSE(targets.empty());
  const glm::vec3 place = PathFinder::TargetPlace(layout, *targets.front());
  const auto points = finder->PointsBetween(spawn, place);
  // Origin, the mesh's corners, target: a straight line would be two points.
  EXPECT_GT(points.size(), 2u);
  EXPECT_EQ(points.back(), place);
}

TEST(CityRouteTest, EveryPathTargetIsReachableFromTheSpawnAndRoutesEndExactlyAtBothEnds) {
  const CityLayout& layout = *test::ShippedCityLayout();
  const auto mesh = CityNavigation::Build(layout);
  ASSERT_NE(mesh, nullptr);
  const glm::vec3 spawn = layout.FindSlot("Spawn")->position;
  glm::vec3 start;
  ASSERT_TRUE(mesh->NearestPoint(spawn, start));
  const auto targets = layout.SlotsWithPrefix("Target_");
  ASSERT_FALSE(targets.empty());
  for (const Slot* target : targets) {
    const glm::vec3 place = PathFinder::TargetPlace(layout, *target);
    glm::vec3 end;
    ASSERT_TRUE(mesh->NearestPoint(place, end));
    engine::NavPath path;
    ASSERT_TRUE(mesh->FindPath(start, end, path)) << target->name;
    EXPECT_TRUE(path.complete) << target->name;
    EXPECT_LT(glm::length(path.corners.back() - end), 0.5f) << target->name;
    // The route's end lies inside the target's trigger, so driving it completes the route.
    const glm::vec3 half = PathFinder::TargetVolume * 0.5f;
    EXPECT_LT(std::abs(end.x - place.x), half.x) << target->name;
    EXPECT_LT(std::abs(end.z - place.z), half.z) << target->name;
  }
}

}  // namespace
}  // namespace game
