/*
 * Checks that ParallelFor calls its function exactly once per index with 1, 2 and 8 threads, makes
 * no call for zero items, and passes an item's exception to the caller.
 */
#include "engine/core/ParallelFor.hpp"

#include <atomic>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ParallelForTest, RunsEveryItemOnceAndPassesOnTheFirstFailure) {
  for (int threads : {1, 2, 8}) {
    // Atomic, because an item run twice could be counted by two threads at once.
    std::vector<std::atomic<int>> runs(100);
    ParallelFor(runs.size(), [&](std::size_t i) { ++runs[i]; }, threads);
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "item " << i << ", " << threads << " threads";
  }
  ParallelFor(0, [](std::size_t) { FAIL() << "no items, no calls"; });
  EXPECT_THROW(ParallelFor(50, [](std::size_t i) { if (i == 7) throw std::runtime_error("item 7"); }, 4),
               std::runtime_error);
}

}  // namespace
}  // namespace engine
