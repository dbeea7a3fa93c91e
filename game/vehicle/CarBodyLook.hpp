#pragma once
// What the car's body looks like, as data for whoever draws it: the box the
// body mesh is generated in and its default colours.
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace game {

class CarBodyLook : public engine::Component {
 public:
  glm::vec3 Size{1.8f, 1.4f, 4.4f};  // metres: width, height, length
  glm::vec3 Center{0.0f, 0.7f, 0.0f};
  engine::Color BodyColor{0.8f, 0.1f, 0.1f, 1.0f};
  engine::Color WindowsColor{0.1f, 0.1f, 0.15f, 1.0f};
  float RoofHeight = 0.45f;  // the cabin's share above the belt line

  void Visit(engine::Archive& a) override;
};

// The look of one wheel model (the Wheels templates).
class WheelLook : public engine::Component {
 public:
  float Radius = 0.33f;
  float Width = 0.22f;
  engine::Color RimColor{0.75f, 0.75f, 0.78f, 1.0f};
  int Spokes = 5;

  void Visit(engine::Archive& a) override;
};

}  // namespace game
