#pragma once
// A place in the city the player can pick on the map as a route target. Its
// trigger volume (a trigger collider on its object) ends the route when any
// car drives into it.
#include "engine/core/Component.hpp"

namespace game {

class PathTarget : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
