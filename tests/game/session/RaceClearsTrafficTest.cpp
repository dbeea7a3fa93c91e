// The gameplay scene's traffic makes way for races: every car goes when a
// race gets ready (again on each retry) and the streets fill again once it is
// over, finished or left.
#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/traffic/TrafficSystem.hpp"
#include "game/race/RaceController.hpp"
#include "game/session/GameController.hpp"
#include "game/traffic/TrafficController.hpp"
#include "game/traffic/TrafficSettings.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

// Only the events' argument: the traffic does not look at the race.
struct AnyRace : game::RaceController {
  glm::vec3 MyOffset() const override { return {}; }
};

class RaceClearsTrafficTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    UseFreshProfile();
    engine::Runtime::Get().SetHeadless(true);
  }
  static std::size_t Cars() {
    game::TrafficController* traffic = game::TrafficController::Instance();
    return traffic && traffic->Traffic() ? traffic->Traffic()->Cars().size() : 0;
  }
  // The most cars alive over `seconds` of frames.
  std::size_t MostCarsOver(double seconds) {
    std::size_t most = 0;
    for (double t = 0; t < seconds; t += 0.05) {
      Frame(0.05);
      most = std::max(most, Cars());
    }
    return most;
  }
};

TEST_F(RaceClearsTrafficTest, PrepareClearsEveryCarFinishAndLeaveBringThemBack) {
  ASSERT_TRUE(engine::Runtime::Get().LoadScene("Gameplay"));
  Frames(5, 0.05);
  ASSERT_NE(game::GameController::Instance(), nullptr);
  ASSERT_NE(game::TrafficController::Instance(), nullptr);
  ASSERT_TRUE(game::TrafficController::Instance()->IsInitialised());
  const auto full = static_cast<std::size_t>(game::TrafficSettings::Instance()->MaxVehiclesCount());
  ASSERT_EQ(Cars(), full);

  AnyRace race;
  game::RaceEvents& events = game::RaceController::Events();
  events.OnPrepare(race);
  EXPECT_EQ(Cars(), 0u) << "cleared at once, before the countdown";
  EXPECT_EQ(MostCarsOver(3), 0u) << "and none added while the race runs";
  events.OnFinish(race);
  Frames(5, 0.05);
  EXPECT_EQ(Cars(), full);

  // A retry prepares again; leaving from the pause window restores the traffic too.
  events.OnPrepare(race);
  EXPECT_EQ(Cars(), 0u);
  EXPECT_EQ(MostCarsOver(2), 0u);
  events.OnLeave(race);
  Frames(5, 0.05);
  EXPECT_EQ(Cars(), full);
}

}  // namespace
