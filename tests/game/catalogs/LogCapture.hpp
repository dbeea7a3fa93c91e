/*
 * Registers a log sink for as long as the object lives and keeps a copy of each line logged at
 * Warning level or above.
 */
#pragma once
// Collects the log lines written while it lives.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace test_support {

class LogCapture {
 public:
  LogCapture() {
    // The lambda holds this object's address, which is why copying is deleted and the destructor
    // must remove the sink.
    _sink = engine::log::AddSink([this](engine::log::Level level, std::string_view line) {
      if (level >= engine::log::Level::Warning) _problems.emplace_back(line);
    });
  }
  ~LogCapture() { engine::log::RemoveSink(_sink); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Warnings and errors, in order.
  const std::vector<std::string>& Problems() const { return _problems; }
  // Counts lines, not occurrences: a line holding the part twice adds one.
  std::size_t CountContaining(std::string_view part) const {
    return static_cast<std::size_t>(std::count_if(_problems.begin(), _problems.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    }));
  }
  void Clear() { _problems.clear(); }

 private:
  std::uint64_t _sink = 0;
  std::vector<std::string> _problems;
};

}  // namespace test_support
