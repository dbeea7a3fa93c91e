#pragma once
// The list of rewards just received, one line per reward with its icon and count.
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/data/IReward.hpp"
#include "game/ui/IWindowParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class RectTransform;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class RewardParameters : public IWindowParameters {
 public:
  RewardParameters() = default;
  explicit RewardParameters(std::vector<CommonReward> rewards) : Rewards(std::move(rewards)) {}
  std::vector<CommonReward> Rewards;
};

class RewardItemView : public engine::Component {
 public:
  CommonReward Data;
  void Visit(engine::Archive& a) override;
  void Show(const CommonReward& reward);

 private:
  engine::Ref<engine::UiImage> _rewardImage;
  engine::Ref<engine::UiText> _rewardLabel;
};

class RewardWindow : public WindowParameterized<RewardParameters> {
 public:
  void Visit(engine::Archive& a) override;
  void OnDestroy() override { _continue.Reset(); }
  using WindowParameterized::Init;
  void Init() override;
  using WindowParameterized::Show;
  void Show() override;

  std::vector<RewardItemView*> Items() const;

 private:
  engine::Ref<engine::UiButton> _continueButton;
  engine::Ref<engine::RectTransform> _container;
  // The template each line is made from (content/templates/<path>.json).
  std::string _viewTemplate = "windows/RewardListItem";
  engine::Subscription _continue;
};

}  // namespace game
