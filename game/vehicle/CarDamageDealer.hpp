#pragma once
// Lets a fast car smash through breakable scenery: an object ahead that the
// car is fast enough to break stops being solid, and breaks when the car
// reaches it; a slow car is stopped by it as by a wall.
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class Collider;
class Rigidbody;
class TriggerEvents;
}  // namespace engine

namespace game {

class CarDamageDealer : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> _car;
  engine::Ref<engine::TriggerEvents> _detectionTrigger;
  engine::Ref<engine::TriggerEvents> _interactionTrigger;

  void Visit(engine::Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDetectionEnter(engine::Collider& other);
  void OnDetectionExit(engine::Collider& other);
  void OnInteractionEnter(engine::Collider& other);

  engine::Subscription _detectionEnter, _detectionExit, _interactionEnter;
};

}  // namespace game
