// A windowed run on software GL with --fps-report: the summary it prints at
// exit must hold figures a frame loop can have.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(FpsReportTest, WindowedRunReportsPlausibleFrameFigures) {
  const auto dir = std::filesystem::temp_directory_path() / ("streetline-fps-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto out = dir / "out.txt";
  const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null STREETLINE_HOME='" + dir.string() +
                              "' '" STREETLINE_EXE
                              "' --scene Gameplay --seconds 2 --resolution 640x360 --quality low "
                              "--fps-report > '" +
                              out.string() + "' 2>&1";
  const int code = std::system(command.c_str());
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  std::filesystem::remove_all(dir);
  ASSERT_EQ(code, 0) << text.str();
  const std::regex line(
      R"((\d+) frames in ([\d.]+) s \(([\d.]+) fps\): frame median ([\d.]+) ms, p95 ([\d.]+) ms, p99 ([\d.]+) ms; )"
      R"(work median ([\d.]+) ms, p95 ([\d.]+) ms; ([\d.]+) cores; peak memory (\d+) MiB)");
  std::smatch m;
  const std::string log = text.str();
  ASSERT_TRUE(std::regex_search(log, m, line)) << log;
  const int frames = std::stoi(m[1]);
  const double seconds = std::stod(m[2]), median = std::stod(m[4]), p95 = std::stod(m[5]), p99 = std::stod(m[6]);
  const double workMedian = std::stod(m[7]), cores = std::stod(m[9]), memory = std::stod(m[10]);
  // Start-up, the city and the car standing in it for the rest of two seconds.
  EXPECT_GE(frames, 20);
  EXPECT_GE(seconds, 2.0);
  EXPECT_GT(median, 0.0);
  EXPECT_LE(median, p95);
  EXPECT_LE(p95, p99);
  EXPECT_LE(workMedian, median + 1e-9);
  EXPECT_GT(cores, 0.1);
  EXPECT_GT(memory, 20.0);
  EXPECT_LT(memory, 4096.0);
}

}  // namespace
