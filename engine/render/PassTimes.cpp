/*
 * Sums times and counts by name within a frame and keeps one sample per name and frame, from which
 * the destructor logs medians. Mark charges everything since the previous Mark, so it belongs at
 * the end of a pass, and EndFrame turns the running sums into samples.
 */
#include "engine/render/PassTimes.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <epoxy/gl.h>

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"

namespace engine {
namespace {

// Takes a copy because nth_element reorders it. An even count yields the upper middle value: 3 for
// {1, 2, 3, 4}.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

}  // namespace

PassTimes::PassTimes() : _last(std::chrono::steady_clock::now()) {
  const char* mode = std::getenv("STREETLINE_PASS_TIMES");
  _enabled = mode != nullptr;
  _finishPasses = !_enabled || std::strcmp(mode, "waits") != 0;
}

PassTimes::~PassTimes() {
  if (_query != 0 && gl::ContextAlive()) glDeleteQueries(1, &_query);
  for (const auto& [pass, p] : _passes)
    log::Info("[PassTimes] {0}: {1:.2f} ms median per frame", pass, Median(p.frames));
  for (const auto& [what, c] : _counts) log::Info("[PassTimes] {0}: {1:.0f} median per frame", what, Median(c.frames));
}

void PassTimes::Mark(const char* pass) {
  if (!_enabled) return;
  if (_finishPasses) glFinish();
  const auto now = std::chrono::steady_clock::now();
  _passes[pass].frameMs += std::chrono::duration<double, std::milli>(now - _last).count();
  _last = now;
}

// Counts share the Pass record, so frameMs holds a plain number here.
void PassTimes::Count(const char* what, long long n) {
  if (_enabled) _counts[what].frameMs += static_cast<double>(n);
}

void PassTimes::BeginFragments() {
  // Reading the count back waits for the pass.
  if (!_enabled || !_finishPasses) return;
  if (_query == 0) glGenQueries(1, &_query);
  glBeginQuery(GL_SAMPLES_PASSED, _query);
}

void PassTimes::EndFragments(const char* what) {
  if (!_enabled || !_finishPasses) return;
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint samples = 0;
  glGetQueryObjectuiv(_query, GL_QUERY_RESULT, &samples);
  Count(what, samples);
}

void PassTimes::EndFrame() {
  if (!_enabled) return;
  // A name once seen gets a sample at every later EndFrame, zero if unused, so a pass that runs in
  // fewer than half of its frames has a median of 0.
  for (auto* all : {&_passes, &_counts})
    for (auto& [name, p] : *all) {
      p.frames.push_back(p.frameMs);
      p.frameMs = 0.0;
    }
}

}  // namespace engine
