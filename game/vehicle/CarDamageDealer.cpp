/*
 * Turns the overlaps of two trigger volumes on the car into calls on the scenery they meet.
 * Entering the detection volume fast enough makes an object passable, leaving it makes the object
 * solid again, and touching the interaction volume breaks it. The handlers are connected while the
 * component is enabled, and scenery that is already broken is passed over by all three.
 */
#include "game/vehicle/CarDamageDealer.hpp"

#include <glm/geometric.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/TriggerEvents.hpp"
#include "game/vehicle/DestroyableObject.hpp"

namespace game {

STREETLINE_COMPONENT(CarDamageDealer);

namespace {
DestroyableObject* StandingScenery(engine::Collider& collider) {
  auto* scenery = collider.GetComponentInParent<DestroyableObject>();
  return scenery && !scenery->IsDestroyed() ? scenery : nullptr;
}

// The sensors look for standing scenery only: the road and the buildings, static meshes
// they touch all the time, are nothing to them.
void IgnoreStaticMeshes(engine::Component& sensor) {
  if (auto* collider = sensor.GetComponent<engine::Collider>()) collider->SetMeetsStaticMeshes(false);
}
}  // namespace

void CarDamageDealer::Visit(engine::Archive& a) {
  a.Field("_car", _car);
  a.Field("_detectionTrigger", _detectionTrigger);
  a.Field("_interactionTrigger", _interactionTrigger);
}

void CarDamageDealer::OnEnable() {
  if (!_car) _car = GetComponentInParent<engine::Rigidbody>();
  if (engine::TriggerEvents* detection = _detectionTrigger.Get()) {
    IgnoreStaticMeshes(*detection);
    _detectionEnter = detection->Entered.Subscribe([this](engine::Collider& c) { OnDetectionEnter(c); });
    _detectionExit = detection->Exited.Subscribe([this](engine::Collider& c) { OnDetectionExit(c); });
  }
  if (engine::TriggerEvents* interaction = _interactionTrigger.Get()) {
    IgnoreStaticMeshes(*interaction);
    _interactionEnter = interaction->Entered.Subscribe([this](engine::Collider& c) { OnInteractionEnter(c); });
  }
}

void CarDamageDealer::OnDisable() {
  // Assigning an empty subscription drops the old one. The handlers capture this, so they must not
  // stay connected past this point.
  _detectionEnter = {};
  _detectionExit = {};
  _interactionEnter = {};
}

void CarDamageDealer::OnDetectionEnter(engine::Collider& other) {
  DestroyableObject* scenery = StandingScenery(other);
  // Speed is compared once, on entry, and must exceed the threshold: at the default of 5, a car
  // doing exactly 5 leaves the object solid. Speeding up inside the volume changes nothing until
  // the object is entered again.
  if (scenery && _car && glm::length(_car->Velocity()) > scenery->SpeedToDestroy()) scenery->EnableTrigger();
}

void CarDamageDealer::OnDetectionExit(engine::Collider& other) {
  if (DestroyableObject* scenery = StandingScenery(other)) scenery->DisableTrigger();
}

void CarDamageDealer::OnInteractionEnter(engine::Collider& other) {
  // Speed is not tested again here, so how far this volume reaches beyond the car's solid body
  // matters.
  if (DestroyableObject* scenery = StandingScenery(other)) scenery->Destroy();
}

}  // namespace game
