/*
 * Switches a car's resetter as races begin and end. Initialize builds one for the car, the prepare
 * event clears the member's progress and installs it, and the finish or leave event takes it off
 * again. Start makes those subscriptions and OnDestroy drops them.
 */
#include "game/race/RaceMember.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RacePointResetter.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

STREETLINE_COMPONENT(RaceMember);

RaceMember::RaceMember() = default;
RaceMember::~RaceMember() = default;

void RaceMember::Initialize(game::CarController* carController, int id) {
  // Has to come first, while _car and _resetter are still the old pair: the assignment below
  // destroys the old resetter, and its car must not keep pointing at it.
  UseRaceResetter(false);
  CarController = carController;
  Id = id;
  _car = carController;
  _resetter = carController ? std::make_unique<RacePointResetter>(*carController, *this) : nullptr;
  if (RaceController::IsRaceActive()) UseRaceResetter(true);
}

void RaceMember::Start() {
  RaceEvents& events = RaceController::Events();
  _prepare = events.onPrepare.Subscribe([this](RaceController&) {
    sqrDistanceToNextPoint = 0;
    lastPoint = 0;
    lap = 0;
    if (_resetter) _resetter->Forget();
    UseRaceResetter(true);
  });
  // Back to the last safe point on a road once the race is over or left.
  _finish = events.onFinish.Subscribe([this](RaceController&) { UseRaceResetter(false); });
  _leave = events.onLeave.Subscribe([this](RaceController&) { UseRaceResetter(false); });
}

void RaceMember::OnDestroy() {
  _prepare.Reset();
  _finish.Reset();
  _leave.Reset();
  UseRaceResetter(false);
}

bool RaceMember::UsesRaceResetter() const {
  game::CarController* car = _car.Get();
  return car && _resetter && car->Resetter() == _resetter.get();
}

void RaceMember::UseRaceResetter(bool racing) {
  game::CarController* car = _car.Get();
  if (!car || !_resetter) return;
  // Taken off only while the car still uses this member's own, so a resetter set by other code
  // stays.
  if (racing) car->SetResetter(_resetter.get());
  else if (UsesRaceResetter()) car->SetResetter(nullptr);
}

}  // namespace game
