/*
 * Asks for three names at one fixed time, creating each file before the next request, then for one
 * a millisecond later, and checks that no name repeats.
 */
#include "engine/render/ScreenshotNames.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotNamesTest, ShotsInTheSameMillisecondNeverShareAFile) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path folder = fs::temp_directory_path() / ("streetline-shots-" + std::to_string(::getpid())) / "screenshots";
  fs::remove_all(folder.parent_path());
  const auto now = std::chrono::system_clock::now();
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    const std::string path = engine::ScreenshotNames::Next(folder.string(), now);
    EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_EQ(fs::path(path).parent_path(), folder);  // the folder is made on the way
    // Takes the name on disk, so the next call with the same time meets an existing file.
    std::ofstream(path) << "png";
    names.insert(path);
  }
  EXPECT_EQ(names.size(), 3u);
  // A later millisecond starts a fresh name.
  const std::string later = engine::ScreenshotNames::Next(folder.string(), now + std::chrono::milliseconds(1));
  EXPECT_EQ(names.count(later), 0u);
  fs::remove_all(folder.parent_path());
}

}  // namespace
