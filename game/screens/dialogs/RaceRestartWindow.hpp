#pragma once
// Shown when a race is lost: restart it or leave it. The back key only closes it.
#include <functional>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/ui/IWindowParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
}

namespace game {

class RaceRestartParameters : public IWindowParameters {
 public:
  std::function<void()> RestartCallback, LeaveCallback;
};

class RaceRestartWindow : public WindowParameterized<RaceRestartParameters> {
 public:
  void Visit(engine::Archive& a) override;
  void OnDestroy() override { _subscriptions.clear(); }
  using WindowParameterized::Init;
  void Init() override;

 private:
  void CloseAndCall(std::function<void()> RaceRestartParameters::*callback);
  engine::Ref<engine::UiButton> _restartButton, _leaveButton;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
