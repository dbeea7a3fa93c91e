/*
 * Drives coroutines frame by frame and checks on which frame they resume. Host gives the routines
 * an owner, Frames advances the runtime by a given step, and the routines leave marks in a log or
 * counter held by the test. StartRoutine runs a routine at once up to its first wait, so the work
 * before that wait is done before any frame passes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace {

class Host : public engine::Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
    host = engine::Runtime::Get().ActiveScene().CreateObject("host")->AddComponent<Host>();
  }
  void TearDown() override { engine::Runtime::Reset(); }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(dt);
  }
  Host* host = nullptr;
};

// The log is held by reference, so the vector must still exist whenever the routine resumes.
engine::Routine Waits(std::vector<std::string>& log) {
  log.push_back("start");
  co_await engine::WaitForSeconds{0.25f};
  log.push_back("scaled");
  co_return;
}

engine::Routine RealWait(std::vector<std::string>& log) {
  co_await engine::WaitForSecondsRealtime{0.25f};
  log.push_back("real");
}

TEST_F(RoutineTest, ScaledWaitStopsWithTimeAndRealWaitGoesOn) {
  std::vector<std::string> log;
  host->StartRoutine(Waits(log));
  host->StartRoutine(RealWait(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs at once up to its first wait
  engine::Time::SetTimeScale(0);
  // Five frames make 0.5 s of real time, past the 0.25 s wait, but 0 s of scaled time.
  Frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "real"}));
  engine::Time::SetTimeScale(1);
  // Two frames give 0.2 s of scaled time, short of 0.25; the third reaches 0.3.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "real"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "real", "scaled"}));
}

engine::Routine Child(int& steps) {
  co_await engine::NextFrame{};
  ++steps;
  co_await engine::NextFrame{};
  ++steps;
}

engine::Routine Parent(int& steps, bool& done) {
  co_await Child(steps);
  done = true;
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
  int steps = 0;
  bool done = false;
  host->StartRoutine(Parent(steps, done));
  Frames(1);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(done);
  // The child's second step ends it, and the parent goes on within the same frame.
  Frames(1);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(done);
}

engine::Routine Forever(int& ticks, engine::RoutineHandle* self = nullptr) {
  for (;;) {
    ++ticks;
    if (self && ticks == 3) self->Stop();  // stopping itself from inside is safe
    co_await engine::NextFrame{};
  }
}

TEST_F(RoutineTest, StoppedByHandleByItselfAndWithItsHost) {
  int a = 0, b = 0, c = 0;
  auto ha = host->StartRoutine(Forever(a));
  engine::RoutineHandle hb;
  // hb is declared first because the routine keeps its address. The handle is assigned after tick
  // 1, before the routine uses it at tick 3.
  hb = host->StartRoutine(Forever(b, &hb));
  auto* other = engine::Runtime::Get().ActiveScene().CreateObject("other")->AddComponent<Host>();
  auto hc = other->StartRoutine(Forever(c));
  Frames(2);
  ha.Stop();
  EXPECT_FALSE(ha.IsRunning());
  engine::Destroy(other->GetGameObject());
  Frames(5);
  // One tick at the start and two in the frames before the stop make 3.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
  EXPECT_FALSE(hb.IsRunning());
  EXPECT_EQ(c, 3);  // the frame that destroyed its host was its last
  EXPECT_FALSE(hc.IsRunning());
}

engine::Routine Phases(std::vector<std::string>& log) {
  co_await engine::WaitForFixedUpdate{};
  log.push_back("fixed");
  co_await engine::EndOfFrame{};
  log.push_back("end");
}

TEST_F(RoutineTest, FixedAndEndOfFrameWaitsResumeInTheirPhase) {
  std::vector<std::string> log;
  host->StartRoutine(Phases(log));
  engine::Time::SetTimeScale(0);
  Frames(2);
  EXPECT_TRUE(log.empty());  // no physics step while time is stopped
  engine::Time::SetTimeScale(1);
  Frames(1, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "end"}));
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutines) {
  int ticks = 0;
  auto handle = host->StartRoutine(Forever(ticks));
  host->GetGameObject()->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(host->StartRoutine(Forever(ticks)).IsRunning());  // refused while inactive
  // The refused routine did not run its body, so only the first start counted.
  EXPECT_EQ(ticks, 1);
}

}  // namespace
