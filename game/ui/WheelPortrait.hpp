#pragma once
// A wheel model's picture for its button: the same wheel mesh the car wears,
// seen from the rim's side and a little ahead, drawn like the cars' pictures.
#include <string>

#include "engine/core/Image.hpp"

namespace engine {
class Scene;
}

namespace game {

struct WheelModelShape;

class WheelPortrait {
 public:
  static constexpr int Size = 96;

  static engine::Image Paint(const WheelModelShape& shape, int size = Size);
  // The atlas sprite of wheel model `wheelId`, painted on first use (reading the model in
  // `scene`); empty when there is no such model or the atlas is full.
  static std::string SpriteFor(engine::Scene& scene, int wheelId);
};

}  // namespace game
