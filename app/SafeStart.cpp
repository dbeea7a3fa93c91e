/*
 * Tells a failed start from a good one by whether the marker file outlived the previous run.
 */
#include "app/SafeStart.hpp"

#include <filesystem>
#include <fstream>

namespace app {

SafeStart::SafeStart(std::string stateDirectory) : _marker(std::move(stateDirectory) + "/starting.marker") {}

bool SafeStart::Begin() {
  std::error_code ec;
  // Looked up before the write below creates the file, or this start would report itself as
  // failed.
  const bool previousFailed = std::filesystem::exists(_marker, ec);
  std::ofstream(_marker) << "a start is under way\n";
  return previousFailed;
}

void SafeStart::Succeeded() {
  if (_done) return;
  _done = true;
  std::error_code ec;
  std::filesystem::remove(_marker, ec);
}

}  // namespace app
