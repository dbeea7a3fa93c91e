// Checkpoints on the proving ground with a real car and a real profile store:
// what they pay, when they refuse, and that each pays once per profile.
#include "game/race/CurrencyCheckPoint.hpp"
#include "game/race/JumpCheckPoint.hpp"
#include "game/race/SpeedCheckPoint.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace race_test {
namespace {

using CheckPointTest = RaceFixture;

TEST_F(CheckPointTest, CurrencyPaysOncePerProfileAcrossScenes) {
  game::CurrencyCheckPoint& coin = Add<game::CurrencyCheckPoint>(101, -260);
  Add<game::CurrencyCheckPoint>(102, 500);  // far away: stays open
  const int before = Soft();
  DriveThrough(40);
  EXPECT_EQ(Soft() - before, 300);
  EXPECT_TRUE(coin.IsCompleted);
  EXPECT_FALSE(coin.GetGameObject()->ActiveSelf());
  EXPECT_EQ(manager->CompletedPoints(), 1);
  EXPECT_TRUE(ui.Saw("career 0->1/2"));

  // The same profile in a new scene: completed from the start, counted, and it never pays again.
  StartScene();
  game::CurrencyCheckPoint& again = Add<game::CurrencyCheckPoint>(101, -260);
  Add<game::CurrencyCheckPoint>(102, 500);
  const int second = Soft();
  DriveThrough(40);
  EXPECT_EQ(Soft(), second);
  EXPECT_TRUE(again.IsCompleted);
  EXPECT_FALSE(again.GetGameObject()->ActiveSelf());
  EXPECT_EQ(manager->TotalPoints(), 2);
  EXPECT_EQ(manager->CompletedPoints(), 1);
  manager->ShowAll();
  EXPECT_FALSE(again.GetGameObject()->ActiveSelf()) << "ShowAll leaves a completed checkpoint hidden";
}

TEST_F(CheckPointTest, JumpShortOfItsDistancePaysNothingAndSaysSo) {
  game::JumpCheckPoint& jump = Add<game::JumpCheckPoint>(201, 800);  // 15 m, 600
  Run();
  const int before = Soft();
  jump.OnLanding(14.9f);
  EXPECT_EQ(Soft(), before);
  EXPECT_TRUE(ui.Saw("jump-fail"));
  EXPECT_FALSE(jump.IsCompleted);
  jump.OnLanding(15.0f);  // exactly the distance pays; declining the doubling pays once
  EXPECT_EQ(Soft() - before, 600);
  EXPECT_TRUE(jump.IsCompleted);
}

TEST_F(CheckPointTest, SpeedTrapRefusesASlowCarAndPaysAFastOne) {
  game::SpeedCheckPoint& trap = Add<game::SpeedCheckPoint>(301, -200);  // 100 km/h, 500
  const int before = Soft();
  DriveThrough(60, 8);
  EXPECT_TRUE(ui.Saw("speed-fail"));
  EXPECT_EQ(Soft(), before);
  EXPECT_FALSE(trap.IsCompleted);
  car->ResetToRoad({0, 0, -300}, glm::quat(1, 0, 0, 0));
  ui.acceptDoubling = true;
  DriveThrough(125, 3);
  EXPECT_TRUE(trap.IsCompleted);
  EXPECT_EQ(Soft() - before, 1000) << "the doubled reward after a watched ad";
}

TEST_F(CheckPointTest, NoAdsPlayersGetDoubleWithoutAWindow) {
  game::UserData::Instance().HaveNoAds().SetValue(true);
  game::JumpCheckPoint& jump = Add<game::JumpCheckPoint>(202, 800);  // 25 m, 900
  Run();
  const int before = Soft();
  jump.OnLanding(30);
  EXPECT_EQ(Soft() - before, 1800);
  EXPECT_FALSE(ui.Saw("double-window"));
}

}  // namespace
}  // namespace race_test
