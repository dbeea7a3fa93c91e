// Whole races headless through the real executable: the summary's figures
// against what players would notice.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

std::filesystem::path HomeFor(const std::string& tag) {
  return std::filesystem::temp_directory_path() / ("streetline-race-" + tag + "-" + std::to_string(::getpid()));
}

struct GameRun {
  int code = -1;
  std::string output;
  nlohmann::json summary;  // null when none was printed
};

// The game run headless in `home`, into the gameplay scene.
GameRun RunIn(const std::filesystem::path& home, const std::string& arguments) {
  std::filesystem::create_directories(home);
  const std::string out = (home / "out.txt").string();
  const std::string command = "STREETLINE_HOME='" + home.string() + "' ALSOFT_DRIVERS=null '" STREETLINE_EXE
                              "' --headless --scene Gameplay --log-level warning " + arguments + " > '" + out + "' 2>&1";
  GameRun run;
  run.code = WEXITSTATUS(std::system(command.c_str()));
  std::ifstream file(out);
  std::string line;
  while (std::getline(file, line)) {
    run.output += line + "\n";
    if (line.rfind("{\"summary\"", 0) == 0) run.summary = nlohmann::json::parse(line, nullptr, false);
  }
  return run;
}

// The summary line of a scenario run in a home of its own; null JSON when the run failed.
nlohmann::json RunScenario(const std::string& arguments, const std::string& tag) {
  const auto dir = HomeFor(tag);
  std::filesystem::remove_all(dir);
  const GameRun run = RunIn(dir, arguments);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(run.code, 0) << arguments;
  return run.summary;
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

class StrongBotRaceRun : public ::testing::TestWithParam<int> {};

TEST_P(StrongBotRaceRun, StrongDriverWinsInFirstPlace) {
  const int race = GetParam();
  const nlohmann::json s =
      RunScenario("--scenario bot-race --race " + std::to_string(race) + " --driver strong", "strong" + std::to_string(race));
  ASSERT_TRUE(s.is_object()) << "no summary";
  EXPECT_TRUE(s["won"].get<bool>()) << s.dump();
  EXPECT_EQ(s["winner"], "player") << s.dump();
  EXPECT_EQ(s["cars"][0]["id"], 0);
  EXPECT_GT(s["time"].get<double>(), 60.0 * s["laps"].get<int>()) << "a lap of the avenues takes more than a minute";
}
INSTANTIATE_TEST_SUITE_P(ShippedRaces, StrongBotRaceRun, ::testing::Values(501, 502, 503));

class TimeRaceRun : public ::testing::TestWithParam<int> {};

TEST_P(TimeRaceRun, StrongDriverBeatsTheClock) {
  const int race = GetParam();
  const nlohmann::json s =
      RunScenario("--scenario time-race --race " + std::to_string(race) + " --driver strong", "time" + std::to_string(race));
  ASSERT_TRUE(s.is_object()) << "no summary";
  EXPECT_TRUE(s["won"].get<bool>()) << s.dump();
  EXPECT_GT(s["time_left"].get<double>(), 0.0);
}
INSTANTIATE_TEST_SUITE_P(ShippedRaces, TimeRaceRun, ::testing::Values(401, 402, 403));

// The tightest clock of the shipped time races is too tight for a cautious driver.
TEST(RaceScenarioTest, WeakDriverRunsOutOfTimeInTheFirstTimeRace) {
  const nlohmann::json weak = RunScenario("--scenario time-race --race 401 --driver weak", "time-weak");
  ASSERT_TRUE(weak.is_object()) << "no summary";
  EXPECT_FALSE(weak["won"].get<bool>());
  EXPECT_LE(weak["time_left"].get<double>(), 0.0);
}

// A race is recorded as it is driven; its replay, on a profile of its own, ends with
// every car where the race left it, to the bit.
TEST(RaceScenarioTest, RecordedBotRaceReplaysToTheSameState) {
  const auto home = HomeFor("replay");
  std::filesystem::remove_all(home);
  const GameRun race = RunIn(home, "--scenario bot-race --race 501 --driver strong");
  ASSERT_EQ(race.code, 0) << race.output;
  ASSERT_TRUE(race.summary.is_object()) << race.output;
  const auto file = home / "data" / "replays" / "last-race.replay";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_LT(std::filesystem::file_size(file), 512u * 1024) << "a replay is small";
  const GameRun replay = RunIn(home, "--replay '" + file.string() + "'");
  ASSERT_EQ(replay.code, 0) << replay.output;
  ASSERT_TRUE(replay.summary.is_object()) << replay.output;
  EXPECT_TRUE(replay.summary["finished"].get<bool>());
  EXPECT_EQ(replay.summary["race"], 501);
  EXPECT_EQ(replay.summary["hash"], race.summary["hash"]);
  // A replay plays on a profile of its own: the won race is still the player's only win.
  const GameRun again = RunIn(home, "--scenario bot-race --race 501 --driver strong");
  EXPECT_NE(again.code, 0) << "the race was won on this profile before";
  std::filesystem::remove_all(home);
}

// A paused, lost and retried race replays to where its won run ended: the pause
// stops the clock in the replay too, and the retry is pressed on the lost-race
// window there. The whole drive, with the reward declined after it, plays to its end.
TEST(RaceScenarioTest, PausedLostAndRetriedRaceReplaysToTheSameState) {
  const auto home = HomeFor("retry");
  std::filesystem::remove_all(home);
  const GameRun race = RunIn(home, "--scenario race-retry --race 401");
  ASSERT_EQ(race.code, 0) << race.output;
  ASSERT_TRUE(race.summary.is_object()) << race.output;
  EXPECT_FALSE(race.summary["first_won"].get<bool>());
  EXPECT_TRUE(race.summary["won"].get<bool>());
  EXPECT_EQ(race.summary["paused_game_s"].get<double>(), 0.0) << "game time stands still in the pause";
  EXPECT_TRUE(race.summary["replay_offered"].get<bool>()) << "the pause after the race offers its replay";
  EXPECT_EQ(race.summary["ads_in_race"], 0) << "the ad timer keeps out of races (the shipped configuration)";
  const auto replays = home / "data" / "replays";
  const GameRun replay = RunIn(home, "--replay '" + (replays / "last-race.replay").string() + "'");
  ASSERT_EQ(replay.code, 0) << replay.output;
  ASSERT_TRUE(replay.summary.is_object()) << replay.output;
  EXPECT_TRUE(replay.summary["finished"].get<bool>());
  EXPECT_EQ(replay.summary["hash"], race.summary["hash"]);
  const GameRun drive = RunIn(home, "--replay '" + (replays / "last-drive.replay").string() + "'");
  EXPECT_EQ(drive.code, 0) << drive.output;
  EXPECT_EQ(drive.summary["hash"], race.summary["hash"]) << drive.output;
  std::filesystem::remove_all(home);
}

TEST(RaceScenarioTest, BadReplayFileIsAnErrorNamingIt) {
  const auto home = HomeFor("bad-replay");
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  const auto file = home / "broken.replay";
  std::ofstream(file) << "SLREPLAY but not much else";
  const GameRun run = RunIn(home, "--replay '" + file.string() + "'");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find(file.string()), std::string::npos) << run.output;
  std::filesystem::remove_all(home);
}

}  // namespace
