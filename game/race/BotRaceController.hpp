/*
 * Declares the race controller that adds bots and a live ranking to the common race stages. The
 * overrides hook into the base class's flow, while the private methods build the ranking and run
 * its refresh routine.
 */
#pragma once
// A race against four bots: the player wins by being first at the finish;
// the place is refreshed once a second.
#include <memory>

#include "engine/core/Routine.hpp"
#include "game/race/RaceController.hpp"

namespace game {

class BotRaceCheckPoint;
class CarPositionCalculator;

class BotRaceController : public RaceController {
 public:
  static BotRaceController& Instance();
  ~BotRaceController() override;

  void StartRace(BotRaceCheckPoint* checkPoint);
  // Null until the cars are created and again once the race has finished, restarted or been left,
  // so callers must test it.
  const CarPositionCalculator* Positions() const { return _positionCalculator.get(); }
  void OnGameExit() override;

 protected:
  glm::vec3 MyOffset() const override { return {3, -1, -24}; }
  void OnFaded() override;
  void OnRetryFaded() override;
  void Go() override;
  void OnPointEnter(RaceWayPoint& point, int pointIndex, int memberId) override;
  void OnFinish(bool victory) override;
  void OnComplete(bool victory) override;
  void OnRetry() override;
  void OnRestart() override;
  void OnLeave() override;

 private:
  void OnCarsCreated();
  void InitRaceView();
  void StopPositionRoutine();
  engine::Routine PositionRoutine();

  std::unique_ptr<CarPositionCalculator> _positionCalculator;
  engine::RoutineHandle _positionUpdateRoutine;
  // Not owned; set by StartRace and used unchecked from then on.
  BotRaceCheckPoint* _checkPoint = nullptr;
  engine::Subscription _carsCreated;
};

}  // namespace game
