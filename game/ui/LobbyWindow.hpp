#pragma once
#include "game/ui/WindowBase.hpp"

namespace game {

// The lobby's window; what it shows and does is the lobby panel's. Its Back
// (the back key at the bottom of the lobby's history) asks whether to leave
// the game on phone builds.
class LobbyWindow : public WindowSimple {
 public:
  void Back() override;
};

}  // namespace game
