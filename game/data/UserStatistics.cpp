/*
 * Creates the stored counters and times over one store, under the keys given here.
 */
#include "game/data/UserStatistics.hpp"

namespace game {

// Must run before any accessor is used, with a handler that is not null.
void UserStatistics::Init(std::shared_ptr<IPersistentDataHandler> handler) {
  _handler = std::move(handler);
  IPersistentDataHandler& store = *_handler;
  _appLoginCount = std::make_unique<PersistentInt>("app_login_count", store, 0);
  _gameplayEnterCount = std::make_unique<PersistentInt>("gameplay_enter_count", store, 0);
  _timerAlertCount = std::make_unique<PersistentInt>("timer_alert_count", store, 0);
  // The minimum date marks an event that has not happened yet.
  _adsSoftLastTime = std::make_unique<PersistentDateTime>("ads_soft_last_time", store, DateTime::MinValue());
  _adsHardLastTime = std::make_unique<PersistentDateTime>("ads_hard_last_time", store, DateTime::MinValue());
  _firstLoginTime = std::make_unique<PersistentDateTime>("first_login_time", store, DateTime::MinValue());
}

}  // namespace game
