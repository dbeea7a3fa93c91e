#pragma once
#include <string>

namespace app {

// Where the game keeps its files: XDG folders, or all under $STREETLINE_HOME.
struct UserPaths {
  std::string state;   // logs
  std::string data;    // profile database, screenshots
  std::string config;  // settings

  static UserPaths FromEnvironment();
  // Creates the folders; false (with the reason) when one cannot be made.
  bool Create(std::string& error) const;
};

}  // namespace app
