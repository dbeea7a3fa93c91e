/*
 * Chooses where a racing car is put back. It notes each way point its member passes, and Reset
 * searches backwards from the latest for one that is free. If none is free or none was passed, the
 * car goes to the race's start point; with no race in progress Reset does nothing.
 */
#include "game/race/RacePointResetter.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/foundation/Layers.hpp"
#include "game/race/RaceCheckPoint.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RaceMember.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

RacePointResetter::RacePointResetter(VehicleController& vehicle, RaceMember& member)
    : _vehicleController(&vehicle), _raceMember(&member) {
  _pointEnter = RaceController::Events().onPointEnter.Subscribe([this](int index, int id) {
    // The event hub is shared by all members, so other cars' passages are filtered out by id.
    if (id == _raceMember->Id) _pointIndex = index;
  });
}

void RacePointResetter::Reset() {
  RaceCheckPoint* race = RaceController::CurrentCheckPoint();
  if (!race) return;
  engine::Transform* target = &race->StartPoint();
  auto& points = race->GetRaceData()._points;
  // A point is taken when any racing car but this one stands on it.
  engine::QueryFilter filter;
  filter.layerMask = engine::LayerMask::Bit(Layers::PlayerCar) | engine::LayerMask::Bit(Layers::BotCar);
  // Without this the car's own body could make the point it stands on count as taken.
  if (engine::Rigidbody* body = _vehicleController->RB()) filter.ignoreBody = body->Body();
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*_vehicleController->GetGameObject()->GetScene());
  // From index 2 the points are tried as 2, 1, 0. At -1, or past the end of the list, the loop is
  // skipped.
  for (int i = _pointIndex; i >= 0 && i < static_cast<int>(points.size()); --i) {
    RaceWayPoint* point = points[std::size_t(i)].Get();
    if (point && world.OverlapSphere(point->GetTransform().Position(), 2.5f, filter).empty()) {
      target = &point->GetTransform();
      break;
    }
  }
  _vehicleController->ResetToRoad(target->Position(), target->Rotation());
}

}  // namespace game
