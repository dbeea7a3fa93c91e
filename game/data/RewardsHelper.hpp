#pragma once
// Granting rewards to the profile and showing them: text, icon, the reward window.
#include <string>
#include <vector>

#include "game/data/IReward.hpp"

namespace game {

class RewardsHelper {
 public:
  // A currency is added, a car becomes owned, no-ads switches ads off.
  static void AddReward(const CommonReward& reward);
  template <IReward R>
  static void AddReward(const R& reward) {
    AddReward(CommonReward::From(reward));
  }

  // "<currency icon> 250", "Car #12", the no-ads text; "Not defined" for anything else.
  static std::string GetRewardText(const CommonReward& reward);
  template <IReward R>
  static std::string GetRewardText(const R& reward) {
    return GetRewardText(CommonReward::From(reward));
  }

  // The picture path of the reward's icon; empty when it has none.
  static std::string GetRewardIcon(const CommonReward& reward);
  template <IReward R>
  static std::string GetRewardIcon(const R& reward) {
    return GetRewardIcon(CommonReward::From(reward));
  }

  // Opens the reward window with the list.
  static void ShowRewards(const std::vector<CommonReward>& rewards);
};

}  // namespace game
