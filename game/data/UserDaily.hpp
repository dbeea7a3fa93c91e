#pragma once
// The daily reward calendar. A reward becomes receivable one day after the
// previous one was taken (not at midnight); missed days keep the progress, and
// after the last "Daily" row the calendar starts over at day 1.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Event.hpp"
#include "game/foundation/Singleton.hpp"
#include "game/data/DailyProgressData.hpp"
#include "game/data/PersistentObject.hpp"

namespace game {

class DailyItem;

class UserDaily : public Singleton<UserDaily> {
 public:
  static constexpr std::chrono::milliseconds RewardFrequency = std::chrono::hours(24);

  engine::Event<> ItemReceived;

  // The local wall clock unless a test sets its own.
  using Clock = std::function<DateTime()>;
  void SetClock(Clock clock) { _clock = std::move(clock); }
  DateTime Now() const { return _clock ? _clock() : DateTime::Now(); }

  // A fresh profile may take day 1 from this moment on.
  void Init(std::shared_ptr<IPersistentDataHandler> handler);
  bool IsInitialized() const { return static_cast<bool>(_dailyProgress); }

  std::int32_t NextItemId() { return _dailyProgress->Value().Id; }
  DateTime NextItemTime() { return _dailyProgress->Value().Time; }
  bool NextItemAvailable() { return NextItemTime() < Now(); }

  // Grants the row's reward and moves the calendar on; the calendar screen checks availability first.
  void ReceiveItem(const DailyItem& item);
  // Stores the next row (1 again after the last one) and its time.
  void SaveItem(std::int32_t id, DateTime time);

 private:
  friend class Singleton<UserDaily>;
  friend std::default_delete<UserDaily>;
  // Out of line, so that callers of Instance() do not compile every member's teardown.
  UserDaily();
  ~UserDaily();

  Clock _clock;
  std::shared_ptr<IPersistentDataHandler> _handler;
  std::unique_ptr<PersistentObject<DailyProgressData>> _dailyProgress;
};

}  // namespace game
