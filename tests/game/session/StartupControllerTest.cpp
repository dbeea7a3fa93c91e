/*
 * Runs the shipped startup scene in headless mode until it hands over to the lobby, then reads its
 * progress and errors back from the log. Runtime and singletons are reset on both sides of the
 * test, so no state leaks in or out.
 */
#include "game/session/startup/StartupController.hpp"

#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

class StartupControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    engine::Runtime::Get().SetHeadless(true);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
  }
};

TEST_F(StartupControllerTest, TheShippedStartupSceneRunsEveryStepAndLoadsTheLobby) {
  testing_support::LogCapture log;
  auto& runtime = engine::Runtime::Get();
  game::SceneLoader::LoadScene("Startup");
  for (int i = 0; i < 30 && runtime.ActiveScene().Name() != "Lobby"; ++i) runtime.Frame(1.0 / 60);
  EXPECT_EQ(runtime.ActiveScene().Name(), "Lobby");
  std::vector<std::string> progress;
  // The prefix is 29 characters long, so what is left of the line is the bare figure, such as
  // 10/110.
  for (const auto& line : log.lines)
    if (line.rfind("[StartupBar::UpdateProgress] ", 0) == 0) progress.push_back(line.substr(29));
  EXPECT_EQ(progress, (std::vector<std::string>{"10/110", "20/110", "30/110", "40/110", "50/110", "60/110", "70/110",
                                                "80/110", "90/110", "110/110"}));
  EXPECT_TRUE(log.Has("[SceneLoader::LoadScene] Load scene 'Lobby'"));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
