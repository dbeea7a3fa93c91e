#pragma once
#include <string>

namespace game {

// `streetline --check-content [DIR]`: reads every catalog of every store and the
// localization table from DIR (empty: the shipped content), prints each catalog with
// its record count and every problem logged on the way. Non-zero when anything failed.
class ContentCheck {
 public:
  static int Run(const std::string& dir);
};

}  // namespace game
