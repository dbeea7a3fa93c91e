#pragma once
// The prompt of an ad-backed pick-up while the car stands in it: accept calls
// the caller back; the back key only closes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/ui/IWindowParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class RewardInteractionParameters : public IWindowParameters {
 public:
  std::string HeaderText, RewardText;
  std::function<void()> AcceptCallback;
  std::string AcceptText;
};

class RewardInteractionWindow : public WindowParameterized<RewardInteractionParameters> {
 public:
  void Visit(engine::Archive& a) override;
  void OnDestroy() override { _accept.Reset(); }
  using WindowParameterized::Init;
  void Init() override;
  using WindowParameterized::Show;
  void Show() override;

 private:
  engine::Ref<engine::UiButton> _acceptButton;
  engine::Ref<engine::UiText> _headerLabel, _rewardCountLabel, _acceptButtonLabel;
  engine::Subscription _accept;
};

}  // namespace game
