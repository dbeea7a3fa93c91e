#pragma once
// A debug measurement of where a rendered frame's time goes: with
// STREETLINE_PASS_TIMES set, each pass ends in glFinish and its wall time is
// charged to its name; the median per frame of each pass (shader compiles
// and loads do not skew it) is logged when the timer goes. Set to "waits",
// nothing waits for GL: each pass is charged the main thread's own time,
// so a pass that blocks on the rasteriser (a texture read of a target still
// being drawn, the swap) shows the hand-off. Off, the default, it costs one
// branch per pass.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace engine {

class PassTimes {
 public:
  PassTimes();
  ~PassTimes();
  PassTimes(const PassTimes&) = delete;
  PassTimes& operator=(const PassTimes&) = delete;

  // Waits for GL (unless only waits are measured) and charges the time since the last mark to `pass`.
  void Mark(const char* pass);
  // Adds to a per-frame count (draws, triangles).
  void Count(const char* what, long long n);
  void EndFrame();
  // Counts the fragments that pass the depth test between the two (overdraw).
  void BeginFragments();
  void EndFragments(const char* what);

 private:
  struct Pass {
    double frameMs = 0.0;
    std::vector<double> frames;
  };
  bool _enabled = false;
  bool _finishPasses = true;  // false: the main thread's time only
  unsigned _query = 0;
  std::chrono::steady_clock::time_point _last;
  std::map<std::string, Pass> _passes;
  std::map<std::string, Pass> _counts;
};

}  // namespace engine
