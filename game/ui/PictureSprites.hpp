#pragma once
// Pictures that arrive at run time (news art, game icons) as UI sprites.
#include <string>

#include "engine/core/Image.hpp"

namespace game {

class PictureSprites {
 public:
  // Paints `picture` into the UI atlas as `name` once and returns the name;
  // empty when the picture is empty or the atlas is full.
  static std::string Register(const std::string& name, const engine::Image& picture);
};

}  // namespace game
