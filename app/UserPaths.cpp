/*
 * Picks three folders from environment variables, then creates them one by one.
 */
#include "app/UserPaths.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/PrivateFiles.hpp"

namespace app {
namespace {

// A variable set to nothing counts as unset, so callers test only for an empty string.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : "";
}

// With the variable unset and HOME=/home/me, ".local/state" gives
// /home/me/.local/state/streetline; without HOME the path starts at the working directory.
std::string Xdg(const char* variable, const char* fallbackBelowHome) {
  if (auto dir = Env(variable); !dir.empty()) return dir + "/streetline";
  const std::string home = Env("HOME").empty() ? "." : Env("HOME");
  return home + "/" + fallbackBelowHome + "/streetline";
}

}  // namespace

UserPaths UserPaths::FromEnvironment() {
  if (auto home = Env("STREETLINE_HOME"); !home.empty()) return {home + "/state", home + "/data", home + "/config"};
  return {Xdg("XDG_STATE_HOME", ".local/state"), Xdg("XDG_DATA_HOME", ".local/share"),
          Xdg("XDG_CONFIG_HOME", ".config")};
}

bool UserPaths::Create(std::string& error) const {
  // The player's own folders: profile and logs are nobody else's to read.
  for (const std::string& dir : {state, data, config}) {
    // Stops at the first failure; folders made before it stay.
    if (!engine::PrivateFiles::CreateFolders(dir)) {
      error = "can't create '" + dir + "': " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace app
