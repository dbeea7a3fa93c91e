/*
 * Adds a sink to the engine log on construction and removes it on destruction, keeping every line
 * it gets with its level so a test can pick lines by level.
 */
#pragma once
// Collects the log lines written while it lives.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"

namespace test_storage {

class LogCapture {
 public:
  LogCapture() {
    _sink = engine::log::AddSink([this](engine::log::Level level, std::string_view line) {
      // The line is only a view, so its text is copied to outlast the call.
      _lines.push_back({level, std::string(line)});
    });
  }
  ~LogCapture() { engine::log::RemoveSink(_sink); }
  // The sink points at this object, and a copy would remove the same sink again.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    engine::log::Level level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return _lines; }

  std::vector<std::string> At(engine::log::Level level) const {
    std::vector<std::string> out;
    for (const auto& line : _lines)
      if (line.level == level) out.push_back(line.text);
    return out;
  }

 private:
  std::uint64_t _sink = 0;
  std::vector<Line> _lines;
};

}  // namespace test_storage
