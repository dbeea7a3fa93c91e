/*
 * Gathers the check points below this object, sets them up and keeps the career count. Start must
 * run before the counts mean anything; after that each completion arrives through OnCompleted,
 * which updates the count, the screen and the SomeCompleted listeners.
 */
#include "game/race/CheckPointManager.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/data/UserData.hpp"
#include "game/race/CheckPoint.hpp"
#include "game/race/RaceScene.hpp"

namespace game {

STREETLINE_COMPONENT(CheckPointManager);

void CheckPointManager::Start() {
  _checkPoints.clear();
  for (CheckPoint* point : GetComponentsInChildren<CheckPoint>()) _checkPoints.emplace_back(point);
  RaceScene::Of(*GetGameObject()->GetScene()).CheckPoints = this;
  // Completions live in the profile: without one nothing could pay once, so nothing is offered.
  if (!UserData::Instance().IsInitialized()) {
    engine::log::Warning("[CheckPointManager::Start] No player profile: the checkpoints stay hidden");
    // The points are hidden without Init, so none of them listens to its trigger.
    HideAll();
    _totalPoints = static_cast<int>(_checkPoints.size());
    return;
  }
  for (const auto& point : _checkPoints)
    if (point) point->Init([this](CheckPoint& completed) { OnCompleted(completed); });
  _totalPoints = static_cast<int>(_checkPoints.size());
  _completedPoints = 0;
  // Counted after Init, which is what loads IsCompleted from the profile.
  for (const auto& point : _checkPoints)
    if (point && point->IsCompleted) ++_completedPoints;
}

std::vector<CheckPoint*> CheckPointManager::CheckPoints() const {
  std::vector<CheckPoint*> out;
  // Destroyed points are skipped, so the list can be shorter than TotalPoints.
  for (const auto& point : _checkPoints)
    if (point) out.push_back(point.Get());
  return out;
}

void CheckPointManager::OnCompleted(CheckPoint& checkPoint) {
  const int c = _completedPoints;
  _completedPoints = c + 1;
  // The screen gets the old and new count: the fifth of 20 points passes 4, 5 and 20.
  RaceScene::Of(*GetGameObject()->GetScene()).Ui().ShowCareerProgress(c, c + 1, _totalPoints);
  SomeCompleted.Raise(checkPoint);
}

void CheckPointManager::ShowAll() {
  // Completed points stay off when the others come back after a race.
  for (CheckPoint* point : CheckPoints()) point->SetupActivity(!point->IsCompleted);
}

void CheckPointManager::HideAll() {
  for (CheckPoint* point : CheckPoints()) point->SetupActivity(false);
}

}  // namespace game
