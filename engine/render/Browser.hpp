#pragma once
// Opens web links in the desktop's browser. Only http and https links go out:
// a link from a server must not start a program or open a local file.
#include <string>

namespace engine {

class Browser {
 public:
  static bool IsWebLink(const std::string& url);
  // False (and the reason in the log) for a refused link or a failed start;
  // headless runs only log the link.
  static bool Open(const std::string& url);
};

}  // namespace engine
