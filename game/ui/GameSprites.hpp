#pragma once

namespace game {

// Paints the game's own icons into the UI atlas (currencies, ads, star, and
// the arrows and symbols of buttons). Safe to call again.
class GameSprites {
 public:
  static void EnsureRegistered();
};

}  // namespace game
