// A car in a race is put back at the last free way point it passed, and starts
// every race repaired; after the race the last safe point on a road is back.
#include <gtest/gtest.h>

#include "game/city/CityLayout.hpp"
#include "game/race/BotRaceCheckPoint.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RaceMember.hpp"
#include "game/race/RaceTrackBuilder.hpp"
#include "game/vehicle/IResetter.hpp"
#include "game/vehicle/VehicleDamageController.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace {

class RaceResetTest : public race_test::RaceFixture {
 protected:
  // A time race north along the x = 0 line, away from the car: the arch at z = 200, way points every 100 m.
  game::TimeRaceCheckPoint& BuildRace() {
    auto& race = Add<game::TimeRaceCheckPoint>(401, 200);
    game::Route route{"TimeRace_1", {{0, 0, 200}, {0, 0, 300}, {0, 0, 400}, {0, 0, 500}}, false};
    game::TrackSpeeds speeds;
    game::RaceTrackBuilder::BuildWayPoints(race, route, speeds);
    member = car->GetGameObject()->AddComponent<game::RaceMember>();
    member->Initialize(car, game::RaceMember::MY_ID);
    Run();
    return race;
  }
  glm::vec3 PointPosition(game::RaceCheckPoint& race, int i) {
    return race.GetRaceData()._points[std::size_t(i)]->GetTransform().Position();
  }
  float DistanceTo(const glm::vec3& p) {
    glm::vec3 d = car->GetTransform().Position() - p;
    d.y = 0;
    return glm::length(d);
  }
  game::RaceMember* member = nullptr;
};

TEST_F(RaceResetTest, RacingCarIsResetToTheLastFreeWayPointItPassedAndRepairedAtTheStart) {
  game::TimeRaceCheckPoint& race = BuildRace();
  game::IResetter* safe = car->Resetter();
  int restores = 0;
  auto restored = car->GetVehicleEvents().onRestore.Subscribe([&] { ++restores; });
  race.OnAcceptClicked();
  ASSERT_TRUE(game::RaceController::IsRaceActive());
  EXPECT_TRUE(member->UsesRaceResetter());
  EXPECT_NE(car->Resetter(), safe);
  if (car->GetComponent<game::VehicleDamageController>()) {
    EXPECT_EQ(restores, 1) << "the grid repairs the car";
  }

  // Before any way point: back to the start.
  car->GetTransform().SetPosition({40, 0.5f, 350});
  car->Resetter()->Reset();
  EXPECT_LT(DistanceTo(race.StartPoint().Position()), 1.0f);

  // Past the third point (index 2): back at it.
  game::RaceController::Events().OnPointEnter(2, game::RaceMember::MY_ID);
  game::RaceController::Events().OnPointEnter(3, 4);  // another member's point counts not for this car
  car->GetTransform().SetPosition({40, 0.5f, 550});
  car->Resetter()->Reset();
  EXPECT_LT(DistanceTo(PointPosition(race, 2)), 1.0f);

  // A car standing on that point sends it one further back.
  game::CarController* other = game::TestGround::SpawnCar(Scene(), 1, PointPosition(race, 2) + glm::vec3(0, 0.3f, 0));
  other->GetGameObject()->SetLayerRecursively(game::Layers::BotCar);
  for (auto* collider : other->GetComponentsInChildren<engine::Collider>(true)) collider->Refresh();
  Run();
  car->GetTransform().SetPosition({40, 0.5f, 550});
  car->Resetter()->Reset();
  EXPECT_LT(DistanceTo(PointPosition(race, 1)), 1.0f);

  // Left: the last safe point on a road again.
  game::RaceController::Leave();
  EXPECT_FALSE(member->UsesRaceResetter());
  EXPECT_EQ(car->Resetter(), safe);
}

}  // namespace
