#pragma once
// The flow every race shares: prompt accepted, fade, grid, countdown, way
// points and laps, win or loss, reward, retry, restart and leave. Bot and
// time races add their own rules on top.
#include <map>

#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/race/RaceEvents.hpp"

namespace engine {
class Scene;
}

namespace game {

class CarController;
class RaceCheckPoint;
class RaceMember;
class RaceScene;
class RaceUi;
class RaceWayPoint;

class RaceController {
 public:
  virtual ~RaceController();

  static RaceEvents& Events();
  static bool IsRaceActive();
  // The checkpoint of the race in progress (null when none).
  static RaceCheckPoint* CurrentCheckPoint();
  // The controller of the race in progress (null when none).
  static RaceController* Current();
  // From the pause window; a restart during the fade before the countdown is ignored.
  static void Restart();
  static void Leave();
  // The gameplay scene is being left: the race of the scene (if any) lets go of it.
  static void GameExited();

  std::map<int, RaceMember*> RaceMembers;
  bool IsLastPoint(int index) const;
  bool BeforeCounterStart() const { return _beforeCounterStart; }
  int LapsLeft() const { return lapsLeft; }

 protected:
  RaceController();
  void StartRace(RaceCheckPoint* raceCheckPoint);

  virtual glm::vec3 MyOffset() const = 0;
  virtual void OnRetry();
  virtual void OnFaded();
  virtual void OnRetryFaded();
  virtual void Go();
  virtual void OnPointEnter(RaceWayPoint& point, int pointIndex, int memberId);
  virtual void OnFinish(bool victory);
  virtual void OnComplete(bool victory);
  virtual void OnGameExit();
  virtual void OnRestart();
  virtual void OnLeave();

  // The player's passage: counted, the next point shown, a lap or the finish.
  void AdvancePlayer(RaceWayPoint& point, int pointIndex, bool finishWins, bool victory);
  void ShowPrepareTimer(void (RaceController::*faded)());
  RaceUi& Ui() const;
  RaceScene* Scene() const;
  RaceCheckPoint* CheckPoint() const;
  int PointsCount() const;
  void AddPlayerMember();

  CarController* myCar = nullptr;
  int lapsLeft = 0;
  int _lap = 0, _passed = 0;

 private:
  void MoveToStart();
  void ActivateWayPoints();
  void SetRaceObjects(bool racing);
  void Unsubscribe();
  void OnLose();
  engine::Routine WinRoutine();

  engine::Ref<RaceScene> _scene;
  engine::Subscription _pointEntered, _timeStopped, _timeStarted, _gameExit;
  bool _beforeCounterStart = false;
  int _prepareGeneration = 0;
};

}  // namespace game
