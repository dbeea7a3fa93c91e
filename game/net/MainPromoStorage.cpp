/*
 * Holds the portal link and its reward, and measures the time since the last payment, which is
 * persisted and so outlasts a restart.
 */
#include "game/net/MainPromoStorage.hpp"

namespace game {

namespace {
// Where the button leads until the server names the portal.
constexpr const char* kPortal = "https://games.streetline.invalid/";
}  // namespace

// The default date lies so far back that a player who was never paid finds the reward ready.
MainPromoStorage::MainPromoStorage(IPersistentDataHandler& handler)
    : ZindoLink(kPortal), _mainPromoLastTime("main_promo_last_time", handler, DateTime(2000, 1, 1)) {}

void MainPromoStorage::Init(const dal::NewsSettings& settings) {
  Reward = {settings.ZindoRewardType, settings.ZindoRewardItemId, settings.ZindoReward};
  ZindoLink = settings.ZindoLink;
  _rewardIntervalHours = settings.ZindoRewardInterval;
  _ready = true;
}

bool MainPromoStorage::IsRewardReady() const {
  // One hour is 3.6e6 milliseconds, so the default 18 hours are 64,800,000.
  const double hours = double(Now().UnixMilliseconds() - _mainPromoLastTime.Value().UnixMilliseconds()) / 3.6e6;
  return hours >= _rewardIntervalHours;
}

void MainPromoStorage::MarkRewarded() { _mainPromoLastTime.SetValue(Now()); }

}  // namespace game
