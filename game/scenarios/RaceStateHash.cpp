#include "game/scenarios/RaceStateHash.hpp"

#include "game/race/DriveReplay.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RaceMember.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

RaceStateHash::RaceStateHash() {
  RaceEvents& events = RaceController::Events();
  // Every start (a retry, a restart) takes the hash anew: it is of the race's last run.
  _start = events.onStart.Subscribe([this](RaceController& race) {
    _taken = false;
    _cars.clear();
    for (auto& [id, member] : race.RaceMembers) _cars[id] = member ? member->CarController : nullptr;
  });
  // Before the finish lets the bots go.
  _point = events.onPointEnter.Subscribe([this](int index, int id) {
    const RaceController* race = RaceController::Current();
    if (id == RaceMember::MY_ID && race && race->IsLastPoint(index) && race->LapsLeft() == 0) Take();
  });
  _finish = events.onFinish.Subscribe([this](RaceController&) {
    if (!_taken) Take();
  });
}

void RaceStateHash::Take() {
  std::map<int, CarController*> cars;
  for (auto& [id, car] : _cars) cars[id] = car.Get();
  _hash = DriveReplay::StateHash(cars);
  _taken = true;
}

}  // namespace game
