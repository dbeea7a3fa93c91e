/*
 * Collects frame and work times and reduces them to percentiles, CPU use and peak memory. Start
 * clears the samples and marks the wall and CPU clocks, Add stores one frame, and Summary measures
 * from those marks, so Start has to come first. A summary can be printed as one line and later
 * found again inside a longer text.
 */
#include "engine/core/FrameStats.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <charconv>

#include <fmt/format.h>

namespace engine {
namespace {

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  // User and system time summed over all threads of the process, so it can grow faster than wall
  // time.
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

}  // namespace

std::string FrameSummary::ToString() const {
  return fmt::format(
      "{0} frames in {1:.2f} s ({2:.1f} fps): frame median {3:.2f} ms, p95 {4:.2f} ms, p99 {5:.2f} ms; "
      "work median {6:.2f} ms, p95 {7:.2f} ms; {8:.2f} cores; peak memory {9:.0f} MiB",
      Frames, Seconds, FramesPerSecond(), MedianMs, P95Ms, P99Ms, WorkMedianMs, WorkP95Ms, CoresUsed, PeakMemoryMiB);
}

std::optional<FrameSummary> FrameSummary::Find(std::string_view text) {
  const auto anchor = text.find(" frames in ");
  if (anchor == std::string_view::npos) return std::nullopt;
  // Steps back over the digits of the frame count, so other text may stand before it on the line.
  auto start = anchor;
  while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
  // Without a newline, find returns npos, and substr cuts the oversized length to the end of the
  // text.
  std::string_view rest = text.substr(start, text.find('\n', anchor) - start);
  // from_chars, not scanf: the report is read back the same under any C locale.
  auto number = [&rest](double& out) {
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out);
    if (ec != std::errc()) return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return true;
  };
  auto literal = [&rest](std::string_view word) {
    if (!rest.starts_with(word)) return false;
    rest.remove_prefix(word.size());
    return true;
  };
  FrameSummary s;
  double frames = 0, fps = 0;
  // These literals must match ToString's format piece by piece; the first mismatch ends the chain
  // and nothing is returned. Values come back as printed, so 16.667 ms reads as 16.67. The fps is
  // read only to get past it.
  const bool read = number(frames) && literal(" frames in ") && number(s.Seconds) && literal(" s (") && number(fps) &&
                    literal(" fps): frame median ") && number(s.MedianMs) && literal(" ms, p95 ") && number(s.P95Ms) &&
                    literal(" ms, p99 ") && number(s.P99Ms) && literal(" ms; work median ") &&
                    number(s.WorkMedianMs) && literal(" ms, p95 ") && number(s.WorkP95Ms) && literal(" ms; ") &&
                    number(s.CoresUsed) && literal(" cores; peak memory ") && number(s.PeakMemoryMiB) &&
                    literal(" MiB");
  if (!read) return std::nullopt;
  s.Frames = static_cast<std::size_t>(frames);
  return s;
}

void FrameStats::Start() {
  _frames.clear();
  _work.clear();
  _wallStart = std::chrono::steady_clock::now();
  _cpuStart = ProcessCpuSeconds();
}

void FrameStats::Add(double frameSeconds, double workSeconds) {
  _frames.push_back(frameSeconds);
  // Caps work at the frame time: 20 ms of work in a 16 ms frame counts as 16.
  _work.push_back(std::min(workSeconds, frameSeconds));
}

// Takes a copy because nth_element reorders it; the caller's samples keep their order.
double FrameStats::Percentile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0;
  // Nearest rank: with 10 samples, q 0.95 gives ceil(9.5) = 10 and index 9, the largest, while q
  // 0.5 gives index 4. The lower clamp to 1 makes q 0 pick the smallest sample instead of wrapping
  // below index 0.
  const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * double(samples.size()));
  const std::size_t index = std::clamp<std::size_t>(static_cast<std::size_t>(rank), 1, samples.size()) - 1;
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

FrameSummary FrameStats::Summary() const {
  FrameSummary s;
  s.Frames = _frames.size();
  s.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
  s.MedianMs = Percentile(_frames, 0.5) * 1000;
  s.P95Ms = Percentile(_frames, 0.95) * 1000;
  s.P99Ms = Percentile(_frames, 0.99) * 1000;
  s.WorkMedianMs = Percentile(_work, 0.5) * 1000;
  s.WorkP95Ms = Percentile(_work, 0.95) * 1000;
  // Three CPU seconds over two wall seconds make 1.5 cores.
  s.CoresUsed = s.Seconds > 0 ? (ProcessCpuSeconds() - _cpuStart) / s.Seconds : 0;
  s.PeakMemoryMiB = PeakResidentMiB();
  return s;
}

}  // namespace engine
