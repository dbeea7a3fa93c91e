#pragma once
// How long a benchmark runs. The test suite sets STREETLINE_BENCH_ONCE so that
// every benchmark runs once, briefly, and none of them rots between timing runs;
// a timing run leaves it unset and gets the lengths the benchmark asks for.
#include <cstdint>
#include <cstdlib>

namespace bench {

inline bool RunsOnce() { return std::getenv("STREETLINE_BENCH_ONCE") != nullptr; }

inline double MinTime(double seconds) { return RunsOnce() ? 1e-6 : seconds; }

inline std::int64_t Iterations(std::int64_t count) { return RunsOnce() ? 1 : count; }

inline int Repetitions(int count) { return RunsOnce() ? 1 : count; }

}  // namespace bench
