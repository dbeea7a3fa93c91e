#pragma once
// Starts the lobby: its music, its window, the login count of this run and
// any news waiting to be shown.
#include "engine/core/Component.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class LobbySceneContext : public engine::Component {
 public:
  void Start() override;
  // The login of this run is counted on the first lobby entry only.
  static bool ShownOnce() { return _shownOnce; }

 private:
  engine::Routine Run();
  static void CountLogin();
  static inline LastingValue<bool> _shownOnce{false};
};

}  // namespace game
