/*
 * Turns a time stamp into a PNG path and probes the disk until it finds a free name.
 */
#include "engine/render/ScreenshotNames.hpp"

#include <filesystem>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace engine {

std::string ScreenshotNames::Next(const std::string& folder, std::chrono::system_clock::time_point now) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::string stem = fmt::format("streetline-{0:%Y%m%d-%H%M%S}-{1:03d}",
                                       fmt::localtime(std::chrono::system_clock::to_time_t(now)), milliseconds);
  fs::path path = fs::path(folder) / (stem + ".png");
  // If stem.png is taken, stem-2.png is tried, then stem-3.png. Nothing is reserved here, so a
  // shot must be saved before the next name is asked for.
  for (int n = 2; fs::exists(path, ec); ++n) path = fs::path(folder) / fmt::format("{0}-{1}.png", stem, n);
  return path.string();
}

}  // namespace engine
