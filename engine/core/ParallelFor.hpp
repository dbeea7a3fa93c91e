#pragma once
// Runs work(0..count-1) on up to `threads` threads (the caller's included) and
// returns when all of it is done. Items are handed out one at a time, so uneven
// items still spread; the first exception thrown by any item is rethrown here.

#include <cstddef>
#include <functional>

namespace engine {

// The threads worth starting for CPU-bound work on this machine (at least 1).
int HardwareThreads();

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work, int threads = HardwareThreads());

}  // namespace engine
