#pragma once
// The game's one preference store for the whole run. The application opens it
// at start with the profile path, the frame loop flushes it at the end of every
// frame, and Close() at quit commits what is left.
#include <string>

#include "engine/storage/PreferenceStore.hpp"

namespace engine {

class Preferences {
 public:
  // Replaces the open store (committing it first). False when the file could
  // not be used; the store then lives in memory.
  static bool Open(const std::string& path);
  static bool OpenInMemory();
  // The open store; opens one in memory (with a warning) when nothing was opened.
  static PreferenceStore& Get();
  static bool IsOpen();
  static void Flush();
  // Commits and closes; references from Get() stay valid (writes then fail with an error).
  static void Close();
};

}  // namespace engine
