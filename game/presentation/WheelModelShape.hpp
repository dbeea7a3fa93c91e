#pragma once
// What a wheel model (a Wheels template) looks like, for fitting it on a car
// and for drawing its picture.
#include <optional>

#include "engine/core/Color.hpp"

namespace engine {
class Scene;
}

namespace game {

struct WheelModelShape {
  float radius = 0.33f;
  float width = 0.22f;
  int spokes = 5;
  engine::Color rim{0.75f, 0.75f, 0.78f, 1.0f};

  // Model `wheelId`'s shape, read by placing it in `scene` for a moment; empty when there
  // is no such model. A model without a look keeps the defaults.
  static std::optional<WheelModelShape> Of(engine::Scene& scene, int wheelId);
};

}  // namespace game
