#pragma once
// Opens web addresses in the player's browser. Only http and https addresses
// are opened, and never through a shell: the address is one argument of the
// desktop's opener, so nothing in it can run a command.
#include <functional>
#include <string>
#include <string_view>

namespace engine::platform {

class UrlOpener {
 public:
  // http(s), a host, and no blanks or control characters.
  static bool IsOpenable(std::string_view url);
  // False (and a warning) for an address that is refused.
  static bool Open(const std::string& url);
  // Replaces the launcher (tests, headless runs); an empty one restores the desktop's.
  static void SetLauncher(std::function<void(const std::string&)> launcher);
};

}  // namespace engine::platform
