// A windowed run on software GL with --fps-report: the summary it prints at
// exit must hold figures a frame loop can have.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  // std::regex trips the compiler's uninitialised-use warning in the sanitizer build: read the line by hand.
  const std::string log = text.str();
  const std::size_t at = log.find(" frames in ");
  ASSERT_NE(at, std::string::npos) << log;
  const std::size_t start = log.find_last_not_of("0123456789", at - 1) + 1;
  int frames = 0;
  double seconds = 0, fps = 0, median = 0, p95 = 0, p99 = 0, workMedian = 0, workP95 = 0, cores = 0, memory = 0;
  const int read = std::sscanf(log.c_str() + start,
                               "%d frames in %lf s (%lf fps): frame median %lf ms, p95 %lf ms, p99 %lf ms; "
                               "work median %lf ms, p95 %lf ms; %lf cores; peak memory %lf MiB",
                               &frames, &seconds, &fps, &median, &p95, &p99, &workMedian, &workP95, &cores, &memory);
  ASSERT_EQ(read, 10) << log;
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
