#pragma once
// The portal page's SDK object: requests go to the page, and the page answers
// by calling the *_Callback methods on this object. Only a web build has the
// page's functions behind the requests; in this build they do nothing.
#include <string>

#include "engine/core/Component.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

enum class InterState { Showed = 1, NotFound = 2, Skipped = 3, Adblock = 4 };
enum class RewardState { Rewarded = 1, NotFound = 2, Canceled = 3, Adblock = 4 };

class ZindoWebSdk : public engine::Component {
 public:
  static inline LastingValue<bool> IsMobileDevice{false};
  // Each answer drops the handlers of the two ad events after raising them.
  static inline LastingEvent<InterState> InterAdShowed;
  static inline LastingEvent<RewardState> RewardAdShowed;
  static inline LastingEvent<std::string> MessageShowed;

  static void Init() {}
  static void CheckMobilePlatform() {}
  static void ShowInter() {}
  static void ShowReward() {}

  // The page's answers.
  static void ShowInter_Callback(int result);
  static void ShowReward_Callback(int result);
  static void ShowMessage_Callback(const std::string& result);
  static void IsMobileDevice_Callback(int result);
};

}  // namespace game
