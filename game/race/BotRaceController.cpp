/*
 * Runs the bot race on top of RaceController, adding bots, a ranking and the place display to its
 * stages. StartRace keeps the arch and listens for the cars; the faded stages create them,
 * OnCarsCreated builds the ranking over all members, and Go starts the once-a-second refresh. Way
 * points passed by any member come through OnPointEnter, which counts laps and decides who has
 * finished. The ranking holds plain pointers to members, so each way out of the race drops it
 * before BotCarsController ends the race.
 */
#include "game/race/BotRaceController.hpp"

#include "engine/core/Transform.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/race/BotCarsController.hpp"
#include "game/race/BotRaceCheckPoint.hpp"
#include "game/race/BotRaceMember.hpp"
#include "game/race/CarPositionCalculator.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/RaceUi.hpp"

namespace game {
namespace {
struct Holder {
  std::unique_ptr<BotRaceController> controller;
};
}  // namespace

BotRaceController& BotRaceController::Instance() {
  Holder& holder = LastingState<Holder>();
  if (!holder.controller) holder.controller.reset(new BotRaceController());
  return *holder.controller;
}

BotRaceController::~BotRaceController() = default;

void BotRaceController::StartRace(BotRaceCheckPoint* checkPoint) {
  _carsCreated = BotCarsController::Instance().onCarsCreate.Subscribe([this] { OnCarsCreated(); });
  // Set before the base start, since the later stages and InitRaceView use the arch without a null
  // test.
  _checkPoint = checkPoint;
  RaceController::StartRace(checkPoint);
  InitRaceView();
}

void BotRaceController::InitRaceView() {
  Ui().RaceViewInit({RaceKind::Bot, _checkPoint->Laps(), PointsCount(), 0});
}

void BotRaceController::OnFaded() {
  BotCarsController::Instance().Create(*_checkPoint, RaceMembers);
  RaceController::OnFaded();
}

void BotRaceController::OnRetryFaded() {
  BotCarsController::Instance().Create(*_checkPoint, RaceMembers);
  RaceController::OnRetryFaded();
}

// Takes the members as they stand now: one added to RaceMembers later is not ranked until the next
// calculator is built. An empty way point slot becomes the origin instead of being left out, which
// keeps positions in step with the point indexes.
void BotRaceController::OnCarsCreated() {
  std::vector<RaceMember*> members;
  for (auto& [id, member] : RaceMembers) members.push_back(member);
  std::vector<glm::vec3> points;
  for (auto& p : _checkPoint->GetRaceData()._points) points.push_back(p ? p->GetTransform().Position() : glm::vec3(0));
  // The callback outlives this function, so it copies a pointer to the screen, which must live as
  // long as the calculator.
  RaceUi* ui = &Ui();
  _positionCalculator = std::make_unique<CarPositionCalculator>(
      std::move(members), std::move(points), _checkPoint->Laps(), [ui](RaceMember& bot, int index, float sqrDistance) {
        auto* member = dynamic_cast<BotRaceMember*>(&bot);
        const std::string name = member ? member->NickName : std::string();
        ui->SetWorldLabel(*bot.GetGameObject(), Nickname::TagText(index, sqrDistance, name), 2.4f, 200);
      });
}

void BotRaceController::Go() {
  // A routine left from an earlier start is stopped first, so two never refresh the place
  // together.
  StopPositionRoutine();
  if (RaceScene* scene = Scene()) _positionUpdateRoutine = scene->StartRoutine(PositionRoutine());
  BotCarsController::Instance().OnRaceStart();
  RaceController::Go();
}

// Endless by design: it ends when its handle is stopped. The calculator is tested on each pass
// because it may be dropped between waits. The place is the index plus one, so a player at index 2
// is shown as third, and 0 means the player is not in the ranking.
engine::Routine BotRaceController::PositionRoutine() {
  co_await engine::NextFrame{};
  for (;;) {
    if (_positionCalculator) {
      _positionCalculator->Update();
      const auto& ranked = _positionCalculator->RaceMembers();
      int place = 0;
      for (std::size_t i = 0; i < ranked.size(); ++i)
        if (ranked[i]->Id == RaceMember::MY_ID) place = static_cast<int>(i) + 1;
      Ui().UpdatePosition(place, static_cast<int>(ranked.size()));
    }
    co_await engine::WaitForSeconds{1.0f};
  }
}

void BotRaceController::StopPositionRoutine() { _positionUpdateRoutine.Stop(); }

void BotRaceController::OnPointEnter(RaceWayPoint& point, int pointIndex, int memberId) {
  auto it = RaceMembers.find(memberId);
  if (it == RaceMembers.end() || !it->second) return;
  RaceMember& member = *it->second;
  // With lastPoint 2, point 3 counts but point 4 gives 2 and is ignored. A new lap starts from -1,
  // so it has to begin with point 0.
  if (pointIndex - member.lastPoint > 1) return;  // a skipped way point
  RaceController::OnPointEnter(point, pointIndex, memberId);
  member.lastPoint = pointIndex;
  const bool last = IsLastPoint(pointIndex);
  // The lap counter starts a lap behind the arch's count: with 2 laps, lap 0 gives 1 >= 2 and goes
  // on, lap 1 gives 2 >= 2 and finishes.
  const bool finished = last && member.lap + 1 >= _checkPoint->Laps();
  if (memberId == RaceMember::MY_ID) {
    const bool win = _positionCalculator && _positionCalculator->IsMyWin();
    AdvancePlayer(point, pointIndex, false, win);
  } else if (finished) {
    BotCarsController::Instance().StopOne(memberId);
  }
  // A bot finishing keeps its last point; the others go on to the next lap.
  if (last && !finished) {
    ++member.lap;
    member.lastPoint = -1;
  }
}

void BotRaceController::OnFinish(bool victory) {
  StopPositionRoutine();
  RaceMembers.clear();
  _positionCalculator.reset();
  BotCarsController::Instance().OnRaceFinish();
  RaceController::OnFinish(victory);
}

void BotRaceController::OnComplete(bool victory) {
  RaceController::OnComplete(victory);
  // Kept through OnFinish and OnRetry, so cars made for a retry still reach OnCarsCreated.
  _carsCreated.Reset();
}

void BotRaceController::OnRetry() {
  RaceController::OnRetry();
  InitRaceView();
  // OnFinish empties RaceMembers, so the player has to be put back for the new attempt.
  AddPlayerMember();
}

void BotRaceController::OnRestart() {
  StopPositionRoutine();
  // Cleared before the player is added again, which leaves no bot of the broken-off attempt in the
  // map.
  RaceMembers.clear();
  AddPlayerMember();
  InitRaceView();
  _positionCalculator.reset();
  BotCarsController::Instance().OnRaceFinish();
  RaceController::OnRestart();
}

void BotRaceController::OnLeave() {
  StopPositionRoutine();
  _positionCalculator.reset();
  BotCarsController::Instance().OnRaceFinish();
  RaceController::OnLeave();
}

void BotRaceController::OnGameExit() {
  RaceController::OnGameExit();
  StopPositionRoutine();
  _positionCalculator.reset();
  BotCarsController::Instance().OnGameExit();
  _carsCreated.Reset();
}

}  // namespace game
