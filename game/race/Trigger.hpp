#pragma once
// Trigger volumes with events: checkpoints, race way points and path targets
// listen to them. Trigger counts only colliders on its layers; the enter/exit
// and stay variants count every collider.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace game {

using TriggerEvent = engine::Event<engine::Collider&>;

class Trigger : public engine::Component {
 public:
  std::uint32_t _layers = 0xFFFFFFFFu;
  TriggerEvent Entered, Stayed, Exited;

  void Visit(engine::Archive& a) override;
  void OnTriggerEnter(engine::Collider& other) override { Forward(Entered, other); }
  void OnTriggerStay(engine::Collider& other) override { Forward(Stayed, other); }
  void OnTriggerExit(engine::Collider& other) override { Forward(Exited, other); }

 private:
  void Forward(TriggerEvent& event, engine::Collider& other);
};

class TriggerEnterExit : public engine::Component {
 public:
  TriggerEvent Entered, Exited;
  void OnTriggerEnter(engine::Collider& other) override { Entered.Raise(other); }
  void OnTriggerExit(engine::Collider& other) override { Exited.Raise(other); }
};

class TriggerStay : public engine::Component {
 public:
  TriggerEvent Stayed;
  void OnTriggerStay(engine::Collider& other) override { Stayed.Raise(other); }
};

}  // namespace game
