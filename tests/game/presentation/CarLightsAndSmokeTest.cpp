// The rules of the lamps and the engine smoke on a real car from its template.
#include "engine/render/ParticleSystem.hpp"
#include "game/presentation/CarHeadlights.hpp"
#include "game/presentation/CarVFX.hpp"
#include "game/presentation/PoliceLights.hpp"
#include "tests/game/vehicle/CarTestRig.hpp"

namespace vehicle_test {
namespace {

using CarLightsAndSmokeTest = CarTestRig;

// Health is fed straight into the effect as a fraction, so no real damage is needed to reach each
// level.
TEST_F(CarLightsAndSmokeTest, EngineSmokeThickensWithDamageAndClearsAtARepair) {
  game::CarController& c = Spawn(1);
  Run(0.2f);
  auto* vfx = c.GetGameObject()->GetComponentInChildren<game::CarVFX>();
  ASSERT_NE(vfx, nullptr);
  engine::ParticleSystem* s75 = vfx->EngineHealth75Particles.Get();
  engine::ParticleSystem* s50 = vfx->EngineHealth50Particles.Get();
  engine::ParticleSystem* s25 = vfx->EngineHealth25Particles.Get();
  ASSERT_TRUE(s75 && s50 && s25);
  struct Case {
    float health;
    bool light, heavy, black;
  };
  // The cases run on one car in falling order. The step from 0.6 to 0.4 therefore also proves that
  // the light smoke stops when the heavy one starts, and 0.2 that the black smoke joins the heavy
  // one instead of replacing it.
  for (const Case k : {Case{0.6f, true, false, false}, Case{0.4f, false, true, false}, Case{0.2f, false, true, true}}) {
    vfx->OnEngineHealth(k.health);
    EXPECT_EQ(s75->IsPlaying(), k.light) << k.health;
    EXPECT_EQ(s50->IsPlaying(), k.heavy) << k.health;
    EXPECT_EQ(s25->IsPlaying(), k.black) << k.health;
  }
  // Raised while the heavy and black smoke are still playing from the 0.2 case, so the check that
  // follows sees them actually stop.
  c.GetVehicleEvents().OnRestore();
  EXPECT_FALSE(s50->IsPlaying() || s25->IsPlaying() || s75->IsPlaying());
}

TEST_F(CarLightsAndSmokeTest, TurnSignalsToggleAndSwitchSidesBrakeAndReverseFollowTheCar) {
  game::CarController& c = Spawn(1);
  Run(0.2f);
  auto* lamps = c.GetGameObject()->GetComponentInChildren<game::CarHeadlights>();
  ASSERT_NE(lamps, nullptr);
  lamps->ChangeTurns(game::TurnSignalState::Left);
  EXPECT_EQ(lamps->CurrentTurnSignalState(), game::TurnSignalState::Left);
  // Counts changes of the lamp, on or off, not whole blinks. At one change every half second, 2.1
  // s gives about four; asking for three leaves room for where in the cycle the run begins.
  int blinks = 0;
  bool last = lamps->_turnSignalLeft->ActiveSelf();
  Run(2.1f, [&] {
    const bool now = lamps->_turnSignalLeft->ActiveSelf();
    blinks += now != last;
    last = now;
  });
  EXPECT_GE(blinks, 3);  // every half second
  lamps->ChangeTurns(game::TurnSignalState::Right);
  EXPECT_EQ(lamps->CurrentTurnSignalState(), game::TurnSignalState::Right);
  // No frame has run since the switch, so ChangeTurns itself must put the left lamp out.
  EXPECT_FALSE(lamps->_turnSignalLeft->ActiveSelf());
  lamps->ChangeTurns(game::TurnSignalState::Right);  // asked twice: off
  EXPECT_EQ(lamps->CurrentTurnSignalState(), game::TurnSignalState::Off);

  // The car stands without input here, which gives the dark state that the braking check at the
  // end is compared with.
  EXPECT_FALSE(lamps->_brakeLights->ActiveSelf());
  driver.brakeReverse = 1;  // standing still: reverse gear, and the reverse lamps
  Run(1.5f);
  EXPECT_LT(c.CurrentGear(), 0);
  EXPECT_TRUE(lamps->_reverseLights->ActiveSelf());
  driver.Release();
  driver.acceleration = 1;  // long enough to undo the reversing and roll forward
  Run(3.0f);
  driver.Release();
  // The same input means reverse at a standstill and brake while rolling forward. The run is only
  // 0.1 s, so the car is still rolling and has no time to stop and select reverse.
  driver.brakeReverse = 0.5f;
  Run(0.1f);
  EXPECT_GT(c.CurrentBrake(), 0);
  EXPECT_TRUE(lamps->_brakeLights->ActiveSelf());
  EXPECT_FALSE(lamps->_reverseLights->ActiveSelf());
}

// Both lamps are assigned before the first frame. Blue must be lit first, at 0.1 s, and red alone
// at 0.4 s, as the two runs add up.
TEST_F(CarLightsAndSmokeTest, PoliceBarAlternates) {
  auto* bar = Scene().CreateObject("Bar")->AddComponent<game::PoliceLights>();
  bar->_blueLight = Scene().CreateObject("Blue");
  bar->_redLight = Scene().CreateObject("Red");
  Run(0.1f);
  EXPECT_TRUE(bar->_blueLight->ActiveSelf());
  EXPECT_FALSE(bar->_redLight->ActiveSelf());
  Run(0.3f);
  EXPECT_FALSE(bar->_blueLight->ActiveSelf());
  EXPECT_TRUE(bar->_redLight->ActiveSelf());
}

}  // namespace
}  // namespace vehicle_test
