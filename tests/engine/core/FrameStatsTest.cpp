#include <gtest/gtest.h>

#include "engine/core/FrameStats.hpp"

namespace {

TEST(FrameStatsTest, PercentilesAreNearestRank) {
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
  struct Case {
    std::vector<double> samples;
    double q, expected;
  } cases[] = {
      {{}, 0.5, 0}, {{7}, 0.99, 7}, {hundred, 0.5, 50}, {hundred, 0.95, 95},
      {hundred, 0.99, 99}, {hundred, 1.0, 100}, {hundred, 0.0, 1}, {{1, 2, 3}, 0.5, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::FrameStats::Percentile(c.samples, c.q), c.expected) << "q " << c.q << " of " << c.samples.size();
}

TEST(FrameStatsTest, SummaryKeepsWorkApartFromWaits) {
  engine::FrameStats stats;
  stats.Start();
  // Nine frames of 10 ms with 4 ms of work, one stall of 50 ms all work.
  for (int i = 0; i < 9; ++i) stats.Add(0.010, 0.004);
  stats.Add(0.050, 0.080);  // work never counts more than its frame
  const engine::FrameSummary s = stats.Summary();
  EXPECT_EQ(s.Frames, 10u);
  EXPECT_DOUBLE_EQ(s.MedianMs, 10);
  EXPECT_DOUBLE_EQ(s.P99Ms, 50);
  EXPECT_DOUBLE_EQ(s.WorkMedianMs, 4);
  EXPECT_DOUBLE_EQ(s.WorkP95Ms, 50);
  EXPECT_GT(s.PeakMemoryMiB, 1.0);
  EXPECT_GE(s.CoresUsed, 0.0);
  EXPECT_NE(s.ToString().find("10 frames"), std::string::npos);
}

}  // namespace
