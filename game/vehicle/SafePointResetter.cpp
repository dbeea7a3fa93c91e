/*
 * Counts driving time at speed and, at each full interval, tries to replace the stored pose with
 * the car's present one. A new pose needs enough distance from the old one and asphalt nearby.
 * Reset hands the stored pose to the car, which is the construction pose until one is accepted.
 */
#include "game/vehicle/SafePointResetter.hpp"

#include <glm/geometric.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/foundation/Layers.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

SafePointResetter::SafePointResetter(VehicleController& vehicle)
    : _vehicleController(&vehicle),
      _curResetPos(vehicle.GetTransform().Position()),
      _curResetRot(vehicle.GetTransform().Rotation()) {}

void SafePointResetter::Step(float frameTime) {
  // Slow driving pauses the timer without clearing it: 1.5 s fast, a stop, then 0.5 s fast
  // completes the interval.
  if (_vehicleController->SpeedInKph() < ThresholdSpeedInKph) return;
  _timer += frameTime;
  if (_timer < UpdateInterval) return;
  TryUpdatePoint();
  // Cleared even when the point was refused, so the next try waits a full interval.
  _timer = 0;
}

void SafePointResetter::TryUpdatePoint() {
  const engine::Transform& t = _vehicleController->GetTransform();
  const glm::vec3 delta = t.Position() - _curResetPos;
  // Compares squares: 100 means 10 units of distance.
  if (glm::dot(delta, delta) < ThresholdSqrDistanceBetweenPoints) return;
  // "Road" is the asphalt of the streets.
  engine::QueryFilter filter;
  filter.layerMask = engine::LayerMask::Bit(Layers::Asphalt);
  if (engine::PhysicsWorld::Of(*_vehicleController->GetGameObject()->GetScene())
          .OverlapSphere(t.Position(), 2.0f, filter)
          .empty())
    return;
  _curResetPos = t.Position();
  _curResetRot = t.Rotation();
}

void SafePointResetter::Reset() { _vehicleController->ResetToRoad(_curResetPos, _curResetRot); }

}  // namespace game
