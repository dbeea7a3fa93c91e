#pragma once
// The race panel (place or time left, laps, way points), the start countdown
// and the next-turn sign with the distance to it.
#include <functional>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/race/RaceUi.hpp"
#include "game/screens/hud/HudLabel.hpp"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

class RaceView {
 public:
  static constexpr float TickDuration = 1;
  static constexpr float TurnDistanceThreshold = 30;

  RaceView(engine::Transform& hud, engine::Component& host);

  void Init(const RacePanel& panel);
  void Hide();
  void UpdateTimer(float secondsLeft);
  void UpdateCheckPoints(int passed, int total);
  void UpdateLaps(int lap, int laps);
  void UpdatePosition(int place, int cars);
  void StartCountdown(std::function<void()> go);
  void StopCountdown();
  void ShowTurn(const TurnSign& sign);
  void SetTurnDistance(float metres);
  void HideTurn();
  // Per frame: the countdown's growing number.
  void Update(float dt);

  // "{0:00}:{1:00}:{2:00}": minutes, seconds, milliseconds (at least two digits).
  static std::string FormatTime(float seconds);
  static std::string TurnText(const TurnSign& sign);

  const HudLabel& PositionLabel() const { return _position; }
  const HudLabel& TimeLabel() const { return _time; }
  const HudLabel& CountdownLabel() const { return _countdown; }
  const HudLabel& TurnLabel() const { return _turn; }
  const HudLabel& TurnDistanceLabel() const { return _turnDistance; }

 private:
  engine::Routine Countdown(std::function<void()> go);

  engine::Component* _host;
  HudLabel _position, _time, _laps, _checkPoints, _countdown, _turn, _turnDistance;
  engine::RoutineHandle _countdownRoutine;
  float _countdownScale = 1;
  int _maxLaps = 1;
  TurnSign _sign;
  bool _turnFaded = false;
};

}  // namespace game
