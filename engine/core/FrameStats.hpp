#pragma once
// What a run's frames cost: frame times (with waits), work times (without the
// frame cap's sleep and the swap's wait), the cores the process kept busy and
// its peak resident memory. The app prints the summary at exit.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct FrameSummary {
  std::size_t Frames = 0;
  double Seconds = 0;  // wall time the frames covered
  double MedianMs = 0, P95Ms = 0, P99Ms = 0;
  double WorkMedianMs = 0, WorkP95Ms = 0;
  double CoresUsed = 0;  // process CPU time over wall time
  double PeakMemoryMiB = 0;

  double FramesPerSecond() const { return Seconds > 0 ? double(Frames) / Seconds : 0; }
  std::string ToString() const;
};

class FrameStats {
 public:
  // Starts the wall and CPU clocks.
  void Start();
  // One frame: its whole length and the part spent working (both seconds).
  void Add(double frameSeconds, double workSeconds);
  FrameSummary Summary() const;

  // Value at fraction q (0..1) of the sorted samples, nearest rank; 0 when empty.
  static double Percentile(std::vector<double> samples, double q);

 private:
  std::vector<double> _frames, _work;
  std::chrono::steady_clock::time_point _wallStart{};
  double _cpuStart = 0;
};

}  // namespace engine
