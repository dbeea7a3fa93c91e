/*
 * Keeps the next calendar row and its opening time together in one persisted object. Init must
 * come before the calls that read or save progress.
 */
#include "game/data/UserDaily.hpp"

#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/RewardsHelper.hpp"

namespace game {

UserDaily::UserDaily() = default;
UserDaily::~UserDaily() = default;

void UserDaily::Init(std::shared_ptr<IPersistentDataHandler> handler) {
  _handler = std::move(handler);
  _dailyProgress =
      std::make_unique<PersistentObject<DailyProgressData>>("daily_progress", *_handler, DailyProgressData{1, Now()});
}

void UserDaily::ReceiveItem(const DailyItem& item) {
  RewardsHelper::AddReward(item);
  // Progress is saved before ItemReceived is raised, so listeners already see the next row and
  // time.
  SaveItem(item.Id + 1, Now().AddMilliseconds(RewardFrequency.count()));
  ItemReceived.Raise();
}

void UserDaily::SaveItem(std::int32_t id, DateTime time) {
  const auto rows = static_cast<std::int64_t>(GameCatalogs::Instance().Daily().Items().Size());
  DailyProgressData progress;
  // With 7 rows, taking row 7 passes in 8, which wraps to 1; this relies on ids running from 1
  // without gaps.
  progress.Id = id == rows + 1 ? 1 : id;
  progress.Time = time;
  _dailyProgress->SetValue(progress);
}

}  // namespace game
