/*
 * Turns the page's plain answers into typed events for the code that made the request. Ad answers
 * are checked, raised and then lose their handlers, while message handlers stay.
 */
#include "game/ads/adapters/ZindoWebSdk.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"

namespace game {

STREETLINE_COMPONENT(ZindoWebSdk);

void ZindoWebSdk::ShowInter_Callback(int result) {
  engine::log::Info("[ZindoWebSdk::ShowInter_Callback] Result: {0}", result);
  // The states run from 1 to 4 without gaps, so checking both ends is enough before the cast: 2
  // becomes NotFound, 5 is only logged.
  if (result >= static_cast<int>(InterState::Showed) && result <= static_cast<int>(InterState::Adblock))
    InterAdShowed.Raise(static_cast<InterState>(result));
  else engine::log::Error("[ZindoWebSdk::ShowInter_Callback] Result {0} is not defined", result);
  // Cleared after an undefined answer too, or the old handler would also react to the next
  // request's answer.
  InterAdShowed.Clear();
}

void ZindoWebSdk::ShowReward_Callback(int result) {
  engine::log::Info("[ZindoWebSdk::ShowReward_Callback] Result: {0}", result);
  if (result >= static_cast<int>(RewardState::Rewarded) && result <= static_cast<int>(RewardState::Adblock))
    RewardAdShowed.Raise(static_cast<RewardState>(result));
  else engine::log::Error("[ZindoWebSdk::ShowReward_Callback] Result {0} is not defined", result);
  RewardAdShowed.Clear();
}

void ZindoWebSdk::ShowMessage_Callback(const std::string& result) {
  engine::log::Info("[ZindoWebSdk::ShowMessage_Callback] {0}", result);
  MessageShowed.Raise(result);
}

void ZindoWebSdk::IsMobileDevice_Callback(int result) {
  engine::log::Info("[ZindoWebSdk::IsMobileDevice_Callback] Result: {0}", result);
  // Any answer other than 1 means not mobile.
  IsMobileDevice = result == 1;
}

}  // namespace game
