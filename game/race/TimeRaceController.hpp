#pragma once
// A race against the clock: every way point, every lap, before the time runs out.
#include <memory>

#include "engine/core/Routine.hpp"
#include "game/race/RaceController.hpp"

namespace game {

class TimeRaceCheckPoint;

class TimeRaceController : public RaceController {
 public:
  static TimeRaceController& Instance();

  void StartRace(TimeRaceCheckPoint* checkPoint);
  float TimeLeft() const { return _timeLeft; }

 protected:
  glm::vec3 MyOffset() const override { return {3, -1, 0}; }
  void Go() override;
  void OnPointEnter(RaceWayPoint& point, int pointIndex, int memberId) override;
  void OnFinish(bool victory) override;
  void OnRetry() override;
  void OnRestart() override;
  void OnLeave() override;

 private:
  void InitRaceView();
  engine::Routine TimerRoutine();

  TimeRaceCheckPoint* _checkPoint = nullptr;
  engine::RoutineHandle _timerProcess;
  float _timeLeft = 0;
  bool _timeUp = false;
};

}  // namespace game
