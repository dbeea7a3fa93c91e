#pragma once
#include "app/CommandLine.hpp"
#include "app/UserPaths.hpp"

namespace app {

// Starts the game at its startup scene and runs frames until it quits.
class GameLoop {
 public:
  GameLoop(const Options& options, const UserPaths& paths) : _options(options), _paths(paths) {}
  int Run();

 private:
  void RedirectFirstSceneTo(const std::string& scene);
  const Options& _options;
  const UserPaths& _paths;
};

}  // namespace app
