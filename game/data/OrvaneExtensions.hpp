#pragma once
// Reward builders for amounts of currency and for rewards of the news service.
#include <cstdint>

#include "game/data/IReward.hpp"

namespace game {

class OrvaneExtensions {
 public:
  static CommonReward AsSoftReward(std::int32_t amount);
  static CommonReward AsHardReward(std::int32_t amount);
  // A news reward (its type: 1 soft, 2 hard) as a currency reward; any other
  // type gives currency id 0, which grants nothing.
  static CommonReward AsReward(std::int32_t outerItemType, std::int32_t value);
  template <class TRewardInfo>
  static CommonReward AsReward(const TRewardInfo& rewardInfo) {
    return AsReward(static_cast<std::int32_t>(rewardInfo.Type), static_cast<std::int32_t>(rewardInfo.Value));
  }
};

}  // namespace game
