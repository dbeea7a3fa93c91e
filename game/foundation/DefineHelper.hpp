#pragma once
// Build flags. The desktop build takes the Android paths of the game (store
// logic, ads, offerwall), with desktop input: see ApplicationHelper.
#include "game/foundation/Platform.hpp"

namespace game {

class DefineHelper {
 public:
  static constexpr Platform GetPlatform() { return Platform::Android; }
  static constexpr bool IsAndroidOrIOS() { return true; }
  static constexpr bool IsWeb() { return false; }
  static constexpr bool IsDebug() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
  }
  // Builds for the offline portal stores never talk to a server.
  static bool IsOffline();
};

}  // namespace game
