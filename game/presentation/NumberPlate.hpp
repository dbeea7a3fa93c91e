#pragma once
// A number plate's picture: dark block letters on a white plate with a thin
// border, drawn from a 5 x 7 dot font so no font file is needed. Plates of
// the same text share one texture.
#include <memory>
#include <string>

#include "engine/core/Image.hpp"

namespace engine {
class Texture;
}

namespace game {

class NumberPlate {
 public:
  static constexpr int kWidth = 128, kHeight = 32;
  // Letters A-Z, digits and spaces; anything else is drawn as a space. Lower
  // case is raised; a text too long for the plate is drawn smaller.
  static engine::Image Draw(const std::string& text);
  static std::shared_ptr<engine::Texture> TextureOf(const std::string& text);
  // The catalog's plate of a car, or "SL " and its id when the catalog has none.
  static std::string TextOfCar(int carId);
};

}  // namespace game
