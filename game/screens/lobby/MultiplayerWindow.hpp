#pragma once
// The game modes: free ride, city traffic and, in test builds, the speed test.
#include "engine/core/Event.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
}

namespace game {

class MultiplayerWindow : public WindowSimple {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;

  static void StartFreeMode();
  static void StartTrafficMode();
  static void StartTestMode();

 private:
  engine::Ref<engine::UiButton> _freeModeButton, _trafficModeButton, _testModeButton;
  engine::Subscription _free, _traffic, _test;
};

}  // namespace game
