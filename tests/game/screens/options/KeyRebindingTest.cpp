#include <gtest/gtest.h>

#include "game/vehicle/input/InputBindHelper.hpp"
#include "game/vehicle/input/InputBindOverrides.hpp"
#include "game/vehicle/input/KeyCode.hpp"
#include "tests/game/screens/ScreensFixture.hpp"

namespace {

using game::BindCode;
using game::InputBindOverrides;

class KeyRebindingTest : public test_screens::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    InputBindOverrides::Instance().Init(_handler);
  }
  InputBindOverrides& Binds() { return InputBindOverrides::Instance(); }
};

TEST_F(KeyRebindingTest, TheTableHoldsUntilThePlayerChooses) {
  EXPECT_EQ(game::InputBindHelper::KeyFor(BindCode::Acceleration), 'w');
  EXPECT_EQ(game::InputBindHelper::GetLiteral(BindCode::HandBrake), "Space");
}

TEST_F(KeyRebindingTest, AChosenKeyIsStoredAndReadBackAfterARestart) {
  ASSERT_TRUE(Binds().Rebind(BindCode::Acceleration, 'i'));
  EXPECT_EQ(game::InputBindHelper::KeyFor(BindCode::Acceleration), 'i');
  EXPECT_EQ(game::InputBindHelper::GetLiteral(BindCode::Acceleration), "I");
  EXPECT_EQ(_store.GetInt("key_binds_1", 0), 'i');
  game::SingletonRegistry::ResetAll();
  InputBindOverrides::Instance().Init(_handler);
  EXPECT_EQ(InputBindOverrides::Instance().KeyFor(BindCode::Acceleration), 'i');
}

TEST_F(KeyRebindingTest, TakingAnotherActionsKeySwapsThem) {
  ASSERT_TRUE(Binds().Rebind(BindCode::Acceleration, 's'));
  EXPECT_EQ(Binds().KeyFor(BindCode::Acceleration), 's');
  EXPECT_EQ(Binds().KeyFor(BindCode::Brake), 'w');
  EXPECT_EQ(Binds().LabelFor(BindCode::Brake), "W");
  Binds().ResetAll();
  EXPECT_EQ(Binds().KeyFor(BindCode::Acceleration), 'w');
  EXPECT_EQ(Binds().KeyFor(BindCode::Brake), 's');
}

TEST_F(KeyRebindingTest, PauseAndUnknownKeysAreRefused) {
  EXPECT_FALSE(Binds().Rebind(BindCode::Pause, 'p'));
  EXPECT_FALSE(Binds().Rebind(BindCode::Acceleration, game::KeyCode::F12));
  EXPECT_EQ(Binds().KeyFor(BindCode::Pause), game::KeyCode::Escape);
  EXPECT_EQ(Binds().KeyFor(BindCode::Acceleration), 'w');
}

}  // namespace
