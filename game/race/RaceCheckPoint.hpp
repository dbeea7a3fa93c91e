#pragma once
// A race start in the open world: its arch offers the race; the kinds start
// their own controllers.
#include "engine/core/Object.hpp"
#include "game/race/CheckPoint.hpp"
#include "game/race/RaceWayPoint.hpp"

namespace game {

class CheckPointBanner;

class RaceCheckPoint : public CheckPoint {
 public:
  engine::Ref<CheckPointBanner> _banner;
  RaceData _raceData;

  void Visit(engine::Archive& a) override;

  virtual engine::Transform& StartPoint() { return GetTransform(); }
  RaceData& GetRaceData() { return _raceData; }
  virtual CommonReward Reward() const = 0;
  virtual int Laps() const = 0;
  virtual void OnAcceptClicked() = 0;

 protected:
  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerExited(engine::Collider& other) override;
  void OnLanguageChanged(const std::string&) override;
  // Fills the banner's reward line; false without a record.
  bool SetUpBanner(bool hasRecord);
};

}  // namespace game
