#pragma once
// The news pushed at the player on entering the lobby. This game pushes none:
// its news wait behind the lobby's news button, so TryShow ends at once.
#include "engine/core/Routine.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class NewsShower {
 public:
  static inline LastingValue<bool> IsShowed{false};
  // Ends at once; nothing is shown and IsShowed stays as it is.
  static engine::Routine TryShow();
};

}  // namespace game
