#pragma once
// The offer to double a reward by watching an ad. Yes plays the ad (the
// caller's callback); no, or the back key, takes the single reward.
#include <functional>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/data/IReward.hpp"
#include "game/ui/IWindowParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class DoubleRewardParameters : public IWindowParameters {
 public:
  DoubleRewardParameters() = default;
  DoubleRewardParameters(CommonReward reward, std::function<void()> yes, std::function<void()> no)
      : Reward(reward), YesCallback(std::move(yes)), NoCallback(std::move(no)) {}
  CommonReward Reward;
  std::function<void()> YesCallback, NoCallback;
};

class DoubleRewardWindow : public WindowParameterized<DoubleRewardParameters> {
 public:
  void Visit(engine::Archive& a) override;
  void OnDestroy() override { _subscriptions.clear(); }
  using WindowParameterized::Init;
  void Init() override;
  using WindowParameterized::Show;
  void Show() override;
  // Closes the offer and takes the single reward.
  void Back() override;

 private:
  engine::Ref<engine::UiButton> _yesButton, _noButton;
  engine::Ref<engine::UiText> _rewardLabel, _buttonLabel;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
