/*
 * Registers a sink with the engine's log for the object's lifetime and keeps what arrives in two
 * parallel lists, so that entry i of the lines and entry i of the levels describe one message. The
 * queries walk those lists afresh on every call, while errors are also copied aside as they come
 * in. Clear empties the stored messages but leaves the sink registered, so a test can look at one
 * phase at a time.
 */
#pragma once
// Collects the log lines written while it lives.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    // The lambda holds this object's address, which is why copying is deleted and the destructor
    // must take the sink out again.
    _id = engine::log::AddSink([this](engine::log::Level level, std::string_view line) {
      lines.emplace_back(line);
      _levels.push_back(level);
      if (level >= engine::log::Level::Error) errors.emplace_back(line);
    });
  }
  ~LogCapture() { engine::log::RemoveSink(_id); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines containing `needle`, at any level.
  std::size_t Count(std::string_view needle) const {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(needle) != std::string::npos;
    }));
  }
  bool Has(std::string_view needle) const { return Count(needle) > 0; }

  // The lines of exactly one level, in order.
  std::vector<std::string> At(engine::log::Level level) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (_levels[i] == level) out.push_back(lines[i]);
    return out;
  }
  // Warnings and errors, in order.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (_levels[i] >= engine::log::Level::Warning) out.push_back(lines[i]);
    return out;
  }
  // Warnings and errors containing `part`.
  std::size_t CountContaining(std::string_view part) const {
    const auto problems = Problems();
    return static_cast<std::size_t>(std::count_if(problems.begin(), problems.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    }));
  }
  void Clear() {
    lines.clear();
    errors.clear();
    // Goes with the lines: stale levels here would shift every later index in At and Problems.
    _levels.clear();
  }

  std::vector<std::string> lines;
  std::vector<std::string> errors;

 private:
  std::uint64_t _id = 0;
  std::vector<engine::log::Level> _levels;
};

}  // namespace testing_support
