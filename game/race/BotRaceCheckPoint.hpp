#pragma once
// The arch of a race against four bots along the race's AI path.
#include "engine/core/Object.hpp"
#include "game/race/RaceCheckPoint.hpp"

namespace game {

class AIPath;
class BotRacePointItem;

class BotRaceCheckPoint : public RaceCheckPoint {
 public:
  engine::Ref<AIPath> _aiPath;
  engine::Ref<engine::GameObject> _startPoint;
  const BotRacePointItem* Item = nullptr;

  void Visit(engine::Archive& a) override;
  engine::Transform& StartPoint() override;
  CommonReward Reward() const override;
  int Laps() const override;
  void OnAcceptClicked() override;
  AIPath* Path() const { return _aiPath.Get(); }

 protected:
  bool OnInit() override;
};

class TimeRacePointItem;

// The start of a race against the clock.
class TimeRaceCheckPoint : public RaceCheckPoint {
 public:
  const TimeRacePointItem* Item = nullptr;

  CommonReward Reward() const override;
  int Laps() const override;
  void OnAcceptClicked() override;
  float TimeSeconds() const;

 protected:
  bool OnInit() override;
};

}  // namespace game
