#pragma once
// Starts another run of this game with arguments of its own (a replay viewer
// beside the running game). Never through a shell: each argument is passed as
// it is, so nothing in a path can run a command.
#include <functional>
#include <string>
#include <vector>

namespace engine::platform {

class SelfLauncher {
 public:
  // False (and a warning) when no run could be started; headless runs start none.
  static bool Start(const std::vector<std::string>& arguments);
  // Replaces the launcher (tests); an empty one restores the real one.
  static void SetLauncher(std::function<bool(const std::vector<std::string>&)> launcher);
};

}  // namespace engine::platform
