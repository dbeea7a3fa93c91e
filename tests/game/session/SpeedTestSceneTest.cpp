#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "game/flow/GameplayStarter.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/screens/lobby/MultiplayerWindow.hpp"
#include "game/session/GameController.hpp"
#include "game/session/SpeedTestController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"
#include "game/vehicle/VelocityTimer.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

// The lobby's test mode, as a test build offers it, onto the shipped strip.
class SpeedTestSceneTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    engine::Runtime::Get().SetHeadless(true);
    UseFreshProfile();
  }
  // Frames until the strip's car and stopwatch are there.
  game::CarController* EnterStrip() {
    game::MultiplayerWindow::StartTestMode();
    const std::string strip = game::SceneReferences::Instance()->TestSpeed.SceneName();
    for (int i = 0; i < 300 && engine::Runtime::Get().ActiveScene().Name() != strip; ++i) Frame();
    Frame();
    game::GameController* game = game::GameController::Instance();
    return game ? game->CarController : nullptr;
  }
  game::SpeedTestController* Stopwatch() {
    auto found = engine::Runtime::Get().ActiveScene().FindObjectsOfType<game::SpeedTestController>();
    return found.empty() ? nullptr : found.front();
  }
};

TEST_F(SpeedTestSceneTest, TestModeTimesAFullThrottleRunFromTheStartLine) {
  testing_support::LogCapture log;
  game::CarController* car = EnterStrip();
  ASSERT_NE(car, nullptr) << "the test mode did not reach the strip";
  EXPECT_EQ(engine::Runtime::Get().ActiveScene().Name(), "TestSpeed");
  EXPECT_NE(car->GetComponent<game::VelocityTimer>(), nullptr) << "the test mode turns the velocity timer on";
  game::SpeedTestController* stopwatch = Stopwatch();
  ASSERT_NE(stopwatch, nullptr);
  game::ScriptedDriver driver;
  car->MovementControl = &driver;
  Frames(1.0);
  EXPECT_FALSE(stopwatch->Figures().started) << "no clock before the throttle";
  driver.acceleration = 1;
  Frames(25.0);
  const game::SpeedRunFigures& f = stopwatch->Figures();
  ASSERT_TRUE(f.started);
  EXPECT_FALSE(f.rolling);
  ASSERT_TRUE(f.zeroToHundred.has_value());
  // The catalog's cars reach 100 km/h in 4-13 s.
  EXPECT_GT(*f.zeroToHundred, 3.0);
  EXPECT_LT(*f.zeroToHundred, 14.0);
  EXPECT_GT(f.topKph, 100.0f);
  EXPECT_NEAR(f.seconds, 25.0, 0.2);
  double previous = 0;
  for (std::size_t i = 0; i < f.distanceSeconds.size(); ++i) {
    ASSERT_TRUE(f.distanceSeconds[i].has_value()) << game::SpeedRunFigures::kDistances[i] << " m";
    EXPECT_GT(*f.distanceSeconds[i], previous);
    previous = *f.distanceSeconds[i];
  }
  // The quarter mile of the catalog's road cars: 12-22 s.
  EXPECT_GT(previous, 11.0);
  EXPECT_LT(previous, 22.0);
  // The car stayed on the strip: straight ahead between the barriers.
  EXPECT_LT(std::abs(car->GetTransform().Position().x), 10.0f);
  EXPECT_EQ(log.Count("Start timer"), 1u);
  EXPECT_EQ(log.Count("start timer"), 1u);
  EXPECT_TRUE(log.Has("402 meters "));
  EXPECT_NE(f.Text().find("0-100 km/h  "), std::string::npos);

  // Lifting off and pressing again at speed starts a rolling run: no 0-100 to show.
  driver.acceleration = 0;
  Frames(0.5);
  driver.acceleration = 1;
  Frames(0.5);
  EXPECT_TRUE(stopwatch->Figures().rolling);
  EXPECT_FALSE(stopwatch->Figures().zeroToHundred.has_value());
  EXPECT_NE(stopwatch->Figures().Text().find("rolling start"), std::string::npos);
}

}  // namespace
