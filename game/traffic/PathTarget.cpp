/*
 * Passes a vehicle's entry into the target's trigger on to the path finder, which decides whether
 * the route ends.
 */
#include "game/traffic/PathTarget.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/traffic/PathFinder.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

STREETLINE_COMPONENT(PathTarget);

void PathTarget::Visit(engine::Archive&) {}

void PathTarget::OnTriggerEnter(engine::Collider& other) {
  // The collider may sit on a child object of the vehicle.
  if (!other.GetComponentInParent<VehicleController>()) return;
  if (PathFinder* finder = PathFinder::Instance()) finder->ReportTriggerCollision(this);
}

}  // namespace game
