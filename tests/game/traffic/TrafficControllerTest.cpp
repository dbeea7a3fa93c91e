#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/traffic/TrafficSystem.hpp"
#include "game/city/City.hpp"
#include "game/city/CityBuilder.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/traffic/CityTrafficNetwork.hpp"
#include "game/traffic/TrafficController.hpp"
#include "tests/game/city/CityTestCity.hpp"

namespace game {
namespace {

class TrafficControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonRegistry::ResetAll();
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
    engine::Scene& scene = engine::Runtime::Get().ActiveScene();
    CityBuildOptions options;
    options.render = false;
    city = CityBuilder::Build(test::ShippedCityLayout(), scene, options);
    ASSERT_NE(city, nullptr);
    player = scene.CreateObject("Player");
    player->GetTransform().SetPosition(city->Layout().FindSlot("Spawn")->position);
    controller = scene.CreateObject("Traffic")->AddComponent<TrafficController>();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    SingletonRegistry::ResetAll();
  }
  static void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) engine::Runtime::Get().Frame(0.02);
  }
  std::size_t Cars() const { return controller->Traffic()->Cars().size(); }
  static std::size_t CountNamed(std::string_view name) {
    std::size_t n = 0;
    for (const auto& object : engine::Runtime::Get().ActiveScene().Objects())
      n += object->Name() == name && !object->IsDestroying() ? 1 : 0;
    return n;
  }

  City* city = nullptr;
  engine::GameObject* player = nullptr;
  TrafficController* controller = nullptr;
};

TEST_F(TrafficControllerTest, TheCityMakesALaneGraphWithSignalsAndYieldJunctions) {
  const CityLayout& layout = city->Layout();
  auto graph = CityTrafficNetwork::Build(layout);
  ASSERT_NE(graph, nullptr);
  int lanes = 0;
  for (const RoadEdge& e : layout.edges) lanes += 2 * e.lanesPerDirection;
  EXPECT_EQ(graph->LaneCount(), lanes);
  int signals = 0, movements = 0;
  for (std::size_t n = 0; n < graph->Nodes().size(); ++n) {
    signals += graph->Nodes()[n].control == engine::NodeControl::Signal ? 1 : 0;
    movements += static_cast<int>(graph->MovementsOf(static_cast<int>(n)).size());
  }
  EXPECT_GT(signals, 50);                                    // avenue junctions
  EXPECT_LT(signals, static_cast<int>(layout.nodes.size()));  // street corners give way instead
  // Every lane leads on somewhere: no car is ever trapped at a lane's end.
  for (int lane = 0; lane < graph->LaneCount(); ++lane) EXPECT_FALSE(graph->Path(lane).next.empty()) << lane;
  EXPECT_GT(movements, graph->LaneCount());
}

TEST_F(TrafficControllerTest, DisablingClearsEveryCarAndAddsNoneUntilEnabledAgain) {
  // Before Init the switches do nothing (traffic off in the gameplay parameters).
  controller->DisableTraffic();
  controller->EnableTraffic();
  EXPECT_EQ(controller->Traffic(), nullptr);

  controller->Init(&player->GetTransform(), TrafficSettings::Instance());
  ASSERT_TRUE(controller->IsInitialised());
  Run(4.0f);
  const auto wanted = static_cast<std::size_t>(TrafficSettings::Instance()->MaxVehiclesCount());
  EXPECT_EQ(Cars(), wanted);

  controller->DisableTraffic();
  EXPECT_EQ(Cars(), 0u);
  std::size_t most = 0;
  for (int i = 0; i < 150; ++i) {
    engine::Runtime::Get().Frame(0.02);
    most = std::max(most, Cars());
  }
  EXPECT_EQ(most, 0u);
  // Every car's scene object went with it.
  EXPECT_TRUE(CountNamed("TrafficCar") == 0);

  controller->EnableTraffic();
  Run(4.0f);
  EXPECT_EQ(Cars(), wanted);
  EXPECT_EQ(CountNamed("TrafficCar"), wanted);
  EXPECT_EQ(controller->Traffic()->Stats().trafficCollisions, 0u);
}

}  // namespace
}  // namespace game
