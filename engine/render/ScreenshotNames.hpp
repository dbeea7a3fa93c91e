#pragma once
// Names for the player's screenshots: the time to the millisecond, and a
// number after it when that file is there already, so no shot overwrites another.
#include <chrono>
#include <string>

namespace engine {

class ScreenshotNames {
 public:
  // A path in `folder` (made if missing) that no file has yet.
  static std::string Next(const std::string& folder, std::chrono::system_clock::time_point now);
};

}  // namespace engine
