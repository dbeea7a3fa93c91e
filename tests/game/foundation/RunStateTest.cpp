/*
 * Checks that one call to SingletonRegistry::ResetAll returns process-wide state to its start:
 * stored hooks and values, event subscribers and the random seed. It also checks that random
 * sequences depend on the seed and the stream's salt, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/foundation/GameRandom.hpp"
#include "game/foundation/Lasting.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/foundation/TimeHelper.hpp"

namespace run_state_test {

// Static members live as long as the process, so without the reset anything a test puts here would
// reach the next one.
struct Hooks {
  static inline game::LastingValue<std::function<int()>> Source;
  static inline game::LastingValue<float> Sensitivity{1.0f};
  static inline game::LastingEvent<int> Happened;
};

// The engine is taken by reference, so each call moves it on; a repeat needs a fresh stream or a
// new SetSeed.
std::vector<std::uint32_t> Draws(std::mt19937& engine, int n) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(engine());
  return out;
}

class RunStateTest : public ::testing::Test {
 protected:
  void TearDown() override { game::SingletonRegistry::ResetAll(); }
};

TEST_F(RunStateTest, ResetPutsHooksValuesAndEventsBackToTheirStart) {
  int heard = 0;
  auto subscription = Hooks::Happened.Subscribe([&](int) { ++heard; });
  Hooks::Source = [] { return 7; };
  Hooks::Sensitivity = 2.5f;
  // An empty std::function throws when called, hence the assertion before the call.
  ASSERT_TRUE(Hooks::Source);
  EXPECT_EQ(Hooks::Source(), 7);
  EXPECT_FLOAT_EQ(Hooks::Sensitivity, 2.5f);

  game::SingletonRegistry::ResetAll();
  // The subscription handle is still in scope, so silence here proves that the reset itself
  // dropped the subscriber.
  Hooks::Happened.Raise(1);
  EXPECT_FALSE(Hooks::Source);
  EXPECT_FLOAT_EQ(Hooks::Sensitivity, 1.0f);
  EXPECT_EQ(heard, 0) << "a subscriber from before the reset still heard the event";

  // The time events of the whole run are dropped the same way.
  int stopped = 0;
  auto onStop = game::TimeHelper::TimeStopped().Subscribe([&] { ++stopped; });
  game::SingletonRegistry::ResetAll();
  game::TimeHelper::TimeStopped().Raise();
  EXPECT_EQ(stopped, 0);
}

TEST_F(RunStateTest, OneSeedRepeatsEveryStreamAndTheSharedEngine) {
  game::GameRandom::SetSeed(1234);
  auto shared = Draws(game::GameRandom::Shared(), 5);
  auto car = game::GameRandom::Stream(20240601u);
  auto carDraws = Draws(car, 5);

  // Setting the same seed again must rewind the shared engine, which has already given out five
  // numbers.
  game::GameRandom::SetSeed(1234);
  EXPECT_EQ(Draws(game::GameRandom::Shared(), 5), shared);
  auto again = game::GameRandom::Stream(20240601u);
  EXPECT_EQ(Draws(again, 5), carDraws);

  // Another seed gives other numbers; a reset goes back to seed 0, where a stream is its salt's own.
  game::GameRandom::SetSeed(99);
  auto other = game::GameRandom::Stream(20240601u);
  EXPECT_NE(Draws(other, 5), carDraws);
  game::SingletonRegistry::ResetAll();
  EXPECT_EQ(game::GameRandom::Seed(), 0u);
  std::mt19937 plain{20240601u};
  auto stream = game::GameRandom::Stream(20240601u);
  EXPECT_EQ(Draws(stream, 5), Draws(plain, 5));
}

}  // namespace run_state_test
