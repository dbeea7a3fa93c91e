/*
 * Checks a queue of startup steps that runs them one at a time as a coroutine. A step writes its
 * number into a shared list when it acts, then reports its end or its failure, and the loader goes
 * on or stops accordingly. The tests step frames by hand and compare that list with the order in
 * which steps were added.
 */
#include "game/session/startup/StepsLoader.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "tests/support/LogCapture.hpp"

namespace steps_test {

// The loader takes ownership of added steps, so they leave their trace here. SetUp clears it, or
// numbers from an earlier test would remain.
std::vector<int> ran;

// Each tag makes a class of its own, since the loader refuses a second step of the same class.
template <int Tag>
class TaggedStep : public game::StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override {
    ran.push_back(Number);
    co_await engine::NextFrame{};  // steps may span frames
    EndStep();
  }
};

class FailingStep : public game::StepsLoader::Step {
 public:
  using Step::Step;
  engine::Routine Act() override {
    ran.push_back(Number);
    FailStep("disk on fire");
    co_return;
  }
};

class Host : public engine::Component {};

class StepsLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
    ran.clear();
    host = engine::Runtime::Get().ActiveScene().CreateObject("host")->AddComponent<Host>();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
  }
  // Bounded at 20 frames so that a step that does not end cannot hang the run; the returned handle
  // tells the caller whether the routine ended.
  engine::RoutineHandle RunToEnd(game::StepsLoader& loader) {
    auto handle = host->StartRoutine(loader.Start());
    for (int i = 0; i < 20 && handle.IsRunning(); ++i) engine::Runtime::Get().Frame(0.02);
    return handle;
  }
  Host* host = nullptr;
};

TEST_F(StepsLoaderTest, DoublesAreRefusedAndStepsRunInInsertionOrder) {
  testing_support::LogCapture log;
  game::StepsLoader loader;
  std::vector<int> started;
  loader.StepStarted.Add([&](game::StepsLoader::Step& s) { started.push_back(s.Number); });
  loader.AddStep(std::make_unique<TaggedStep<1>>(30));
  loader.AddStep(std::make_unique<TaggedStep<2>>(110));
  loader.AddStep(std::make_unique<TaggedStep<1>>(50));   // same class
  loader.AddStep(std::make_unique<TaggedStep<3>>(30));   // same number
  loader.AddStep(std::make_unique<TaggedStep<4>>(10));
  EXPECT_EQ(loader.MaxStepNumber(), 110);
  EXPECT_EQ(log.Count(" is double number"), 1u);
  EXPECT_EQ(log.Count(" is double"), 2u);  // the class double and the number double
  RunToEnd(loader);
  // 50 was refused for its class and the second 30 for its number. The rest keep the order they
  // were added in, so 10 comes last although it is the lowest.
  EXPECT_EQ(ran, (std::vector<int>{30, 110, 10}));
  EXPECT_EQ(started, ran);
  EXPECT_TRUE(loader.Empty());
}

// Step 20 fails after step 10 has ended, so step 30 does not run. The failed step is not removed,
// which leaves the queue filled although the routine is over.
TEST_F(StepsLoaderTest, AFailedStepStopsTheRunnerAndStaysAtTheHead) {
  testing_support::LogCapture log;
  game::StepsLoader loader;
  std::string failure;
  loader.StepFailed.Add([&](game::StepsLoader::Step& s, const std::string& m) {
    failure = s.Name() + " " + std::to_string(s.Number) + ": " + m;
  });
  loader.AddStep(std::make_unique<TaggedStep<1>>(10));
  loader.AddStep(std::make_unique<FailingStep>(20));
  loader.AddStep(std::make_unique<TaggedStep<2>>(30));
  auto handle = RunToEnd(loader);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(ran, (std::vector<int>{10, 20}));
  EXPECT_EQ(failure, "FailingStep 20: disk on fire");
  EXPECT_FALSE(loader.Empty());
}

TEST_F(StepsLoaderTest, EndStepOnAnEmptyQueueOnlyLogs) {
  testing_support::LogCapture log;
  game::StepsLoader loader;
  loader.AddStep(std::make_unique<TaggedStep<1>>(10));
  RunToEnd(loader);
  TaggedStep<2> stray(40);
  // The loader is set by hand because this step was not added to it. The queue is already empty
  // after the run, so EndStep has nothing to take off.
  stray.Loader = &loader;
  stray.EndStep();
  EXPECT_TRUE(log.Has("[Step::EndStep] TaggedStep (40) steps.Count == 0"));
}

}  // namespace steps_test
