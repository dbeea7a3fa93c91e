#pragma once
// The game's UI colours, for pieces built in code (templates carry their own).
#include "engine/core/Color.hpp"

namespace game {

struct UiStyle {
  static constexpr engine::Color Accent{1.0f, 0.62f, 0.1f, 1};     // #FF9E1A
  static constexpr engine::Color Panel{0.07f, 0.08f, 0.1f, 0.92f};
  static constexpr engine::Color Text{0.96f, 0.97f, 1.0f, 1};
  static constexpr engine::Color Dim{0, 0, 0, 0.55f};
};

}  // namespace game
