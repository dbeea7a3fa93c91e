#pragma once
// Where the game's servers are: the build's settings, unless the player points
// the game at another server (--server URL or STREETLINE_SERVER), which then
// serves both the configuration file and, until that file says otherwise, the API.
#include <string>

namespace game {

class ServerEndpoints {
 public:
  // Only an https address is taken ("https://host:port/"; the "/" is added if missing).
  static bool SetOverride(const std::string& url, std::string& error);
  static void ClearOverride();
  static bool HasOverride();

  // "https://host:20701/" from the settings, or the override.
  static std::string ConfigBase();
  // A built-in API address, "https://host:port/", or the override.
  static std::string ApiHost(int port);
};

}  // namespace game
