#pragma once
// A race run from the arch to the result, as a scenario and the benchmark
// drive it: the player's car is taken to the race's arch, the prompt is
// accepted, and after the countdown the race AI drives the player's car.
// It keeps every car's finish time, resets and longest stall.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/scenarios/RaceStateHash.hpp"

namespace game {

class AIPath;
class CarController;
class RaceAIControl;
class RaceCheckPoint;
class ScenarioDriver;
struct Route;

class RaceScenarioDriver {
 public:
  enum class Skill { Strong, Weak };

  explicit RaceScenarioDriver(ScenarioDriver& flow);
  ~RaceScenarioDriver();

  // Finds the player's car and the race; false with Error() set when either is missing.
  bool Prepare(int raceId);
  bool EnterAndAccept();
  bool WaitForStart(double maxSeconds);
  void DriveWith(Skill skill);
  // Frames until the race is over; false after `maxSeconds`.
  bool RunToEnd(double maxSeconds);
  void CloseResultWindows();
  // After a loss: the player's driver let go and the lost-race window's restart pressed;
  // every car's record starts over. The race then fades and counts down again.
  bool Retry();
  double TimeLimit() const;

  bool Won() const { return _won; }
  bool BotRace() const { return _botRace; }
  const std::string& Error() const { return _error; }
  std::string ResultJson() const;
  std::string SummaryJson(const std::string& scenario) const;
  // An order-sensitive hash of every car's final position and rotation (replays compare it).
  std::uint64_t StateHash() const { return _stateHash.Value(); }

 private:
  struct CarRecord {
    std::string name;
    engine::Ref<CarController> car;
    engine::Ref<RaceAIControl> ai;
    double finish = -1;
    double stalled = 0, worstStall = 0;
    int lap = 0, resets = 0;
    bool stuck = false;
  };
  void TrackCars(double now);

  ScenarioDriver& _flow;
  CarController* _car = nullptr;
  RaceCheckPoint* _race = nullptr;
  engine::Ref<AIPath> _path;
  const Route* _route = nullptr;
  bool _botRace = true;
  int _raceId = 0;
  std::string _error;
  std::map<int, CarRecord> _cars;  // by member id
  double _start = -1, _end = -1, _lastTrack = -1;
  bool _over = false, _won = false;
  float _timeLeft = 0;
  RaceStateHash _stateHash;
  engine::Subscription _started, _finished, _completed, _point;
};

}  // namespace game
