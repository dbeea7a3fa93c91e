#pragma once
// User-space instructions retired by this thread, from the CPU's hardware
// counter through perf_event_open. Virtual machines often have no counter;
// then Available() is false and the benchmarks print time only. Without a
// counter, count with callgrind instead (only the timed loops, which run in
// functions named *TimedSteps*; one benchmark per run):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedSteps*'
//            build/release/bench/streetline_bench --benchmark_min_time=0.02
//            '--benchmark_filter=LikeForLike<GameFleet>/20'
// and divide the "Collected" instructions it prints by the car_steps counter.
// Measured so (20 cars): Bullet's vehicle 68.1k, our bare wheel car 59.9k
// (0.88x), our full game car 68.3k (1.00x) instructions per car-step.
#include <cstdint>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bench {

class InstructionCounter {
 public:
  InstructionCounter() {
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof(attr);
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    _fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  }
  ~InstructionCounter() {
    if (_fd >= 0) close(_fd);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;

  bool Available() const { return _fd >= 0; }
  void Start() {
    if (_fd < 0) return;
    ioctl(_fd, PERF_EVENT_IOC_RESET, 0);
    ioctl(_fd, PERF_EVENT_IOC_ENABLE, 0);
  }
  // Instructions since Start (0 without a counter).
  std::uint64_t Stop() {
    if (_fd < 0) return 0;
    ioctl(_fd, PERF_EVENT_IOC_DISABLE, 0);
    std::uint64_t count = 0;
    if (read(_fd, &count, sizeof(count)) != sizeof(count)) return 0;
    return count;
  }

 private:
  int _fd = -1;
};

}  // namespace bench
