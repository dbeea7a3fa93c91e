#pragma once
// Collects log lines while alive.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    _id = engine::log::AddSink([this](engine::log::Level level, std::string_view line) {
      lines.emplace_back(line);
      if (level >= engine::log::Level::Error) errors.emplace_back(line);
    });
  }
  ~LogCapture() { engine::log::RemoveSink(_id); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::size_t Count(std::string_view needle) const {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(needle) != std::string::npos;
    }));
  }
  bool Has(std::string_view needle) const { return Count(needle) > 0; }

  std::vector<std::string> lines;
  std::vector<std::string> errors;

 private:
  std::uint64_t _id = 0;
};

}  // namespace testing_support
