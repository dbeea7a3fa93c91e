#pragma once
// Passes a trigger volume's enter and exit on as events, so a component
// elsewhere (on the car above it, say) can listen to several volumes.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

class Collider;

class TriggerEvents : public Component {
 public:
  Event<Collider&> Entered;
  Event<Collider&> Exited;

  void OnTriggerEnter(Collider& other) override { Entered.Raise(other); }
  void OnTriggerExit(Collider& other) override { Exited.Raise(other); }
};

}  // namespace engine
