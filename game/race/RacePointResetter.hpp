#pragma once
// A resetter that puts a racing car back at the last free way point it passed
// (or the grid), instead of the last safe point on a road.
#include "engine/core/Event.hpp"
#include "game/vehicle/IResetter.hpp"

namespace game {

class RaceMember;
class VehicleController;

class RacePointResetter final : public IResetter {
 public:
  static constexpr int DefaultPointIndex = -1;

  RacePointResetter(VehicleController& vehicle, RaceMember& member);
  ~RacePointResetter() override { _pointEnter.Reset(); }
  void Reset() override;
  int PointIndex() const { return _pointIndex; }
  // A new start (first, retry or restart) begins from the grid again.
  void Forget() { _pointIndex = DefaultPointIndex; }

 private:
  VehicleController* _vehicleController;
  RaceMember* _raceMember;
  int _pointIndex = DefaultPointIndex;
  engine::Subscription _pointEnter;
};

}  // namespace game
