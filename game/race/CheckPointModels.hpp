#pragma once
// The shapes a player recognises from afar: a spinning coin or cash stack, a
// sign post by a ramp, a speed-trap gate over the road, a race-start arch and
// the glowing gate of a race's way point. Built in code like the city.
#include <memory>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace game {

// Turns its object about the vertical axis.
class Spinner : public engine::Component {
 public:
  float DegreesPerSecond = 90;
  void Update() override;
};

class CheckPointModels {
 public:
  // Children of `parent`; each returns the model's root object.
  static engine::GameObject* Coin(engine::GameObject& parent);
  static engine::GameObject* CashStack(engine::GameObject& parent);
  static engine::GameObject* AdsMarker(engine::GameObject& parent);
  static engine::GameObject* SignPost(engine::GameObject& parent);
  // A gate spanning `width` metres, posts at either side, the beam `height` up.
  static engine::GameObject* Gate(engine::GameObject& parent, float width, float height, engine::Color color,
                                  bool glowing);
};

}  // namespace game
