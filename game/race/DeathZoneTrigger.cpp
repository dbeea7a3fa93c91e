/*
 * Sends a car that enters the zone through a fade and has its resetter put it back; anything
 * without a vehicle controller is ignored.
 */
#include "game/race/DeathZoneTrigger.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "game/race/RaceScene.hpp"
#include "game/vehicle/IResetter.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

STREETLINE_COMPONENT(DeathZoneTrigger);

void DeathZoneTrigger::OnTriggerEnter(engine::Collider& other) {
  VehicleController* vehicle = other.GetComponentInParent<VehicleController>();
  if (!vehicle) return;
  // The fade calls back later, when the car may have been destroyed, so it holds a Ref and checks
  // both car and resetter then.
  engine::Ref<VehicleController> car(vehicle);
  engine::log::Info("[DeathZoneTrigger::OnTriggerEnter] {0} entered '{1}'", vehicle->GetGameObject()->Name(),
                    GetGameObject()->Name());
  RaceScene::Of(*GetGameObject()->GetScene())
      .Ui()
      .Fade(
          1.0f,
          [car] {
            if (car && car->Resetter()) car->Resetter()->Reset();
          },
          nullptr);
}

}  // namespace game
