#pragma once

namespace game {

// Points the gameplay systems at the player's profile: the current car, its
// upgrades, the camera preset and the orbit sensitivity. Runs once the profile
// is loaded (start-up step 80).
class ProfileBindings {
 public:
  static void Install();
};

}  // namespace game
