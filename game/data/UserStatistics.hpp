/*
 * Holds a set of persisted counters and times behind one singleton. Init creates them over a
 * shared store, and callers then read and write through the references the accessors return.
 */
#pragma once
// Counters and times that ads and offers look at.
#include <memory>

#include "game/foundation/Singleton.hpp"
#include "game/data/PersistentDateTime.hpp"
#include "game/data/PersistentInt.hpp"

namespace game {

// The accessors dereference pointers that stay null until Init has run.
class UserStatistics : public Singleton<UserStatistics> {
 public:
  void Init(std::shared_ptr<IPersistentDataHandler> handler);

  // GameplayStarter compares this count with a limit to decide on an interstitial before gameplay.
  PersistentInt& AppLoginCount() { return *_appLoginCount; }
  // GameplayStarter raises this by one for each accepted entry, while a restart leaves it alone.
  PersistentInt& GameplayEnterCount() { return *_gameplayEnterCount; }
  PersistentInt& TimerAlertCount() { return *_timerAlertCount; }
  // The zero date-time means "never".
  PersistentDateTime& AdsSoftLastTime() { return *_adsSoftLastTime; }
  PersistentDateTime& AdsHardLastTime() { return *_adsHardLastTime; }
  PersistentDateTime& FirstLoginTime() { return *_firstLoginTime; }

 private:
  friend class Singleton<UserStatistics>;
  friend std::default_delete<UserStatistics>;
  UserStatistics() = default;
  ~UserStatistics() = default;

  std::shared_ptr<IPersistentDataHandler> _handler;
  std::unique_ptr<PersistentInt> _appLoginCount;
  std::unique_ptr<PersistentInt> _gameplayEnterCount;
  std::unique_ptr<PersistentInt> _timerAlertCount;
  std::unique_ptr<PersistentDateTime> _adsSoftLastTime;
  std::unique_ptr<PersistentDateTime> _adsHardLastTime;
  std::unique_ptr<PersistentDateTime> _firstLoginTime;
};

}  // namespace game
