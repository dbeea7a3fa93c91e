#pragma once
// A car's picture for the UI: the same body model the lobby's turntable shows,
// drawn from the front three-quarter into an image (in software, so it needs no
// GL context and works for every card at once) and kept in the UI's sprite atlas.
#include <string>

#include "engine/core/Image.hpp"

namespace game {

struct CarBodyParams;

class CarPortrait {
 public:
  static constexpr int Width = 240, Height = 140;

  // The car on a transparent background, lit from above, filling the image.
  static engine::Image Paint(const CarBodyParams& body, int width = Width, int height = Height);
  // The atlas sprite of car `carId`'s picture, painted on first use; empty when the atlas is full.
  static std::string SpriteFor(int carId);
};

}  // namespace game
