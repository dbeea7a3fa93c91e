// Whole races headless through the real executable: the summary's figures
// against what players would notice.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The summary line of a scenario run in a home of its own; null JSON when the run failed.
nlohmann::json RunScenario(const std::string& arguments, const std::string& tag) {
  const auto dir = std::filesystem::temp_directory_path() / ("streetline-race-" + tag + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string out = (dir / "out.txt").string();
  const std::string command = "STREETLINE_HOME='" + dir.string() + "' ALSOFT_DRIVERS=null '" STREETLINE_EXE
                              "' --headless --scene Gameplay --log-level warning " + arguments + " > '" + out + "' 2>&1";
  const int code = std::system(command.c_str());
  std::ifstream file(out);
  std::string line;
  nlohmann::json summary;
  while (std::getline(file, line))
    if (line.rfind("{\"summary\"", 0) == 0) summary = nlohmann::json::parse(line, nullptr, false);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(code, 0) << command;
  return summary;
}

class BotRaceRun : public ::testing::TestWithParam<int> {};

// The weak driver comes last, so every bot has to finish on its own.
TEST_P(BotRaceRun, WeakDriverLosesAndEveryBotFinishesWithoutStalling) {
  const int race = GetParam();
  const nlohmann::json s = RunScenario("--scenario bot-race --race " + std::to_string(race) + " --driver weak",
                                       "weak" + std::to_string(race));
  ASSERT_TRUE(s.is_object()) << "no summary";
  EXPECT_FALSE(s["won"].get<bool>());
  ASSERT_EQ(s["cars"].size(), 5u);
  for (const auto& car : s["cars"]) {
    if (car["id"] == 0) continue;
    EXPECT_GT(car["finish"].get<double>(), 0) << car.dump();
    EXPECT_EQ(car["laps"].get<int>(), s["laps"].get<int>()) << car.dump();
    EXPECT_LE(car["worst_stall"].get<double>(), 5.0) << car.dump();
  }
}
INSTANTIATE_TEST_SUITE_P(ShippedRaces, BotRaceRun, ::testing::Values(501, 502, 503));

TEST(RaceScenarioTest, StrongDriverWinsABotRaceInFirstPlace) {
  const nlohmann::json s = RunScenario("--scenario bot-race --race 501 --driver strong", "strong501");
  ASSERT_TRUE(s.is_object()) << "no summary";
  EXPECT_TRUE(s["won"].get<bool>());
  EXPECT_EQ(s["winner"], "player");
  EXPECT_EQ(s["cars"][0]["id"], 0);
  EXPECT_GT(s["time"].get<double>(), 60.0) << "a lap of the avenues takes more than a minute";
}

TEST(RaceScenarioTest, TimeRaceIsWonByTheStrongDriverAndLostByTheWeak) {
  const nlohmann::json strong = RunScenario("--scenario time-race --race 401 --driver strong", "time-strong");
  ASSERT_TRUE(strong.is_object()) << "no summary";
  EXPECT_TRUE(strong["won"].get<bool>());
  EXPECT_GT(strong["time_left"].get<double>(), 0.0);
  const nlohmann::json weak = RunScenario("--scenario time-race --race 401 --driver weak", "time-weak");
  ASSERT_TRUE(weak.is_object()) << "no summary";
  EXPECT_FALSE(weak["won"].get<bool>());
  EXPECT_LE(weak["time_left"].get<double>(), 0.0);
}

}  // namespace
