#pragma once
#include <string_view>

#include "engine/core/Color.hpp"

namespace game {

class ColorHelper {
 public:
  // An HTML colour text ("#00FFBF", "#FFD78F80", "red"); white when it does not parse (logged).
  static engine::Color GetColor(std::string_view html);
};

}  // namespace game
