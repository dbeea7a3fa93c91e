/*
 * Runs a countdown beside the shared race flow of RaceController, and ends the race as lost when
 * it reaches zero. Go starts the clock as a routine on the race scene; a finish by the car, a
 * restart or leaving stops it. The time left is refilled from the checkpoint by both InitRaceView
 * and Go.
 */
#include "game/race/TimeRaceController.hpp"

#include "engine/core/Time.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/race/BotRaceCheckPoint.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/RaceUi.hpp"
#include "game/race/RaceWayPoint.hpp"

namespace game {
namespace {
struct Holder {
  std::unique_ptr<TimeRaceController> controller;
};
}  // namespace

TimeRaceController& TimeRaceController::Instance() {
  Holder& holder = LastingState<Holder>();
  if (!holder.controller) holder.controller.reset(new TimeRaceController());
  return *holder.controller;
}

void TimeRaceController::StartRace(TimeRaceCheckPoint* checkPoint) {
  // Stored before the base call, so an override reached from there already finds the checkpoint.
  _checkPoint = checkPoint;
  RaceController::StartRace(checkPoint);
  InitRaceView();
}

void TimeRaceController::InitRaceView() {
  _timeLeft = _checkPoint->TimeSeconds();
  Ui().RaceViewInit({RaceKind::Time, _checkPoint->Laps(), PointsCount(), _timeLeft});
}

void TimeRaceController::Go() {
  // Stopping an earlier clock keeps two routines from both taking time off _timeLeft.
  _timerProcess.Stop();
  _timeLeft = _checkPoint->TimeSeconds();
  // The start is announced before the clock runs, so a race with no time is lost after its start.
  RaceController::Go();
  if (RaceScene* scene = Scene()) _timerProcess = scene->StartRoutine(TimerRoutine());
}

engine::Routine TimeRaceController::TimerRoutine() {
  while (_timeLeft > 0) {
    co_await engine::NextFrame{};
    _timeLeft -= engine::Time::DeltaTime();
    Ui().UpdateTimer(_timeLeft);
  }
  // Tells OnFinish that the call comes from inside this routine, which must not be stopped by its
  // own handle.
  _timeUp = true;
  OnFinish(false);
}

void TimeRaceController::OnPointEnter(RaceWayPoint& point, int pointIndex, int memberId) {
  if (memberId != 0) return;
  RaceController::OnPointEnter(point, pointIndex, memberId);
  AdvancePlayer(point, pointIndex, true, true);
}

void TimeRaceController::OnFinish(bool victory) {
  // The timer routine itself ends here; only a race finished by the car stops it.
  if (!_timeUp) _timerProcess.Stop();
  // Cleared for the next race, whose finish by the car must stop the clock again.
  _timeUp = false;
  RaceController::OnFinish(victory);
}

void TimeRaceController::OnRetry() {
  RaceController::OnRetry();
  InitRaceView();
}

void TimeRaceController::OnRestart() {
  _timerProcess.Stop();
  InitRaceView();
  RaceController::OnRestart();
}

void TimeRaceController::OnLeave() {
  _timerProcess.Stop();
  RaceController::OnLeave();
}

}  // namespace game
