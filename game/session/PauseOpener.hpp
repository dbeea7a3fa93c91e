#pragma once
// Opens the pause on the back key while no window is open (gameplay without a
// HUD), with the player's car when the scene has one.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace game {

class PauseOpener : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override { _closed.Reset(); }

 private:
  std::uint64_t _closedFrame = 0;
  bool _closedAny = false;
  engine::Subscription _closed;
};

}  // namespace game
