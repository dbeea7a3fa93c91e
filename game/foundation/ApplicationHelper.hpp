#pragma once

namespace game {

class ApplicationHelper {
 public:
  // Touch screens get the touch controls. A desktop has keys, unless the
  // player asked for the touch layout (STREETLINE_TOUCH=1).
  static bool IsMobilePlatform();
  static bool IsRemoteConnected() { return false; }
  static void Quit();
};

}  // namespace game
