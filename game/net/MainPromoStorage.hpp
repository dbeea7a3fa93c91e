#pragma once
// The main promotion: a link to the maker's web portal that pays a reward at
// most once per interval (hours by the local clock).
#include <functional>
#include <string>

#include "game/data/DateTime.hpp"
#include "game/data/IPersistentDataHandler.hpp"
#include "game/data/PersistentDateTime.hpp"
#include "game/net/ServerRecords.hpp"

namespace game {

class MainPromoStorage {
 public:
  using Clock = std::function<DateTime()>;
  explicit MainPromoStorage(IPersistentDataHandler& handler);

  void Init(const dal::NewsSettings& settings);
  bool IsRewardReady() const;
  // Stores now as the time of the last payment.
  void MarkRewarded();

  dal::RewardInfo Reward{dal::OuterItemType::Hard, 0, 20};
  std::string ZindoLink;
  bool Ready() const { return _ready; }
  int RewardIntervalHours() const { return _rewardIntervalHours; }
  void SetClock(Clock clock) { _clock = std::move(clock); }

 private:
  DateTime Now() const { return _clock ? _clock() : DateTime::Now(); }
  mutable PersistentDateTime _mainPromoLastTime;
  bool _ready = false;
  int _rewardIntervalHours = 18;
  Clock _clock;
};

}  // namespace game
