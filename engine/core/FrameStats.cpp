#include "engine/core/FrameStats.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

namespace engine {
namespace {

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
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
  auto start = anchor;
  while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
  const std::string line(text.substr(start, text.find('\n', anchor) - start));
  FrameSummary s;
  double fps = 0;
  unsigned long frames = 0;
  const int read = std::sscanf(line.c_str(),
                               "%lu frames in %lf s (%lf fps): frame median %lf ms, p95 %lf ms, p99 %lf ms; "
                               "work median %lf ms, p95 %lf ms; %lf cores; peak memory %lf MiB",
                               &frames, &s.Seconds, &fps, &s.MedianMs, &s.P95Ms, &s.P99Ms, &s.WorkMedianMs,
                               &s.WorkP95Ms, &s.CoresUsed, &s.PeakMemoryMiB);
  if (read != 10) return std::nullopt;
  s.Frames = frames;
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
  _work.push_back(std::min(workSeconds, frameSeconds));
}

double FrameStats::Percentile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0;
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
  s.CoresUsed = s.Seconds > 0 ? (ProcessCpuSeconds() - _cpuStart) / s.Seconds : 0;
  s.PeakMemoryMiB = PeakResidentMiB();
  return s;
}

}  // namespace engine
