#include "game/race/RaceMember.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "game/race/RaceController.hpp"

namespace game {

STREETLINE_COMPONENT(RaceMember);

void RaceMember::Initialize(game::CarController* carController, int id) {
  CarController = carController;
  Id = id;
}

void RaceMember::Start() {
  _prepare = RaceController::Events().onPrepare.Subscribe([this](RaceController&) {
    sqrDistanceToNextPoint = 0;
    lastPoint = 0;
    lap = 0;
  });
}

}  // namespace game
