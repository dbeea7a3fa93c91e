#pragma once
// Folders and files that hold the player's profile and logs: only the player
// may read them (folders 0700, files 0600).
#include <string>

namespace engine {

class PrivateFiles {
 public:
  // Creates `folder` and its missing parents as 0700; folders that exist keep their mode.
  static bool CreateFolders(const std::string& folder);
  // Creates `path` empty as 0600 when it does not exist; an existing file is set to 0600.
  static bool CreateFile(const std::string& path);
};

}  // namespace engine
