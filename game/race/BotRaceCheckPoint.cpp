/*
 * Ties two kinds of race arch to their catalog records and race controllers. OnInit looks the
 * record up by the check point's id and reports whether there is one; the reward, lap and time
 * getters then read it, with harmless defaults while it is null. Accepting the race hands the arch
 * itself to its controller.
 */
#include "game/race/BotRaceCheckPoint.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "game/ai/AIPath.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/race/BotRaceController.hpp"
#include "game/race/TimeRaceController.hpp"

namespace game {

STREETLINE_COMPONENT(BotRaceCheckPoint);
STREETLINE_COMPONENT(TimeRaceCheckPoint);

void BotRaceCheckPoint::Visit(engine::Archive& a) {
  RaceCheckPoint::Visit(a);
  a.Field("_aiPath", _aiPath);
  a.Field("_startPoint", _startPoint);
}

bool BotRaceCheckPoint::OnInit() {
  Item = GameCatalogs::Instance().BotRacePoint().Items().Find(Id());
  return SetUpBanner(Item != nullptr);
}

// Without a start object the race starts from the arch's own transform.
engine::Transform& BotRaceCheckPoint::StartPoint() {
  engine::GameObject* start = _startPoint.Get();
  return start ? start->GetTransform() : GetTransform();
}

CommonReward BotRaceCheckPoint::Reward() const { return Item ? CommonReward::From(*Item) : CommonReward{}; }
// At least one lap, so a record holding 0 still gives a race that can end.
int BotRaceCheckPoint::Laps() const { return Item ? std::max(Item->Laps, 1) : 1; }
void BotRaceCheckPoint::OnAcceptClicked() { BotRaceController::Instance().StartRace(this); }

bool TimeRaceCheckPoint::OnInit() {
  Item = GameCatalogs::Instance().TimeRacePoint().Items().Find(Id());
  return SetUpBanner(Item != nullptr);
}

CommonReward TimeRaceCheckPoint::Reward() const { return Item ? CommonReward::From(*Item) : CommonReward{}; }
int TimeRaceCheckPoint::Laps() const { return Item ? std::max(Item->Laps, 1) : 1; }
float TimeRaceCheckPoint::TimeSeconds() const { return Item ? static_cast<float>(Item->Time) : 0.0f; }
void TimeRaceCheckPoint::OnAcceptClicked() { TimeRaceController::Instance().StartRace(this); }

}  // namespace game
