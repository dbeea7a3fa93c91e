// A windowed run on software GL with --fps-report: the summary it prints at
// exit must hold figures a frame loop can have.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/FrameStats.hpp"
#include "engine/core/Time.hpp"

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
  const auto summary = engine::FrameSummary::Find(text.str());
  ASSERT_TRUE(summary.has_value()) << text.str();
  const auto frames = summary->Frames;
  const double seconds = summary->Seconds, median = summary->MedianMs, p95 = summary->P95Ms, p99 = summary->P99Ms;
  const double workMedian = summary->WorkMedianMs, cores = summary->CoresUsed, memory = summary->PeakMemoryMiB;
  // Two seconds of game time, and no frame advances it by more than the clamp,
  // however slowly a loaded machine draws.
  EXPECT_GE(double(frames), 2.0 / double(engine::Time::MaximumDeltaTime));
  // Game time runs on clamped frame times: the wall clock may show a little less or much more.
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 120.0);
  EXPECT_GT(median, 0.0);
  EXPECT_LE(median, p95);
  EXPECT_LE(p95, p99);
  EXPECT_LE(workMedian, median + 1e-9);
  EXPECT_GT(cores, 0.1);
  EXPECT_GT(memory, 20.0);
  EXPECT_LT(memory, 4096.0);
}

}  // namespace
