#pragma once
// A watch-an-ad-for-a-reward button. With the no-ads flag the reward is free
// once per cooldown and the button counts the cooldown down.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class Transform;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class PersistentDateTime;
class RewardItem;

class AdsRewardButton : public engine::Component {
 public:
  // A button of `size` under `parent`.
  static AdsRewardButton* Create(engine::Transform& parent, const std::string& name, float width, float height);
  void Init(const RewardItem& reward, PersistentDateTime& time);
  void OnEnable() override;
  void OnDisable() override;
  void UpdateView();
  void Click();
  engine::UiButton* Button() const { return _button; }
  const std::string& Title() const;

 private:
  engine::UiButton* _button = nullptr;
  engine::UiImage* _rewardImage = nullptr;
  engine::UiText *_rewardLabel = nullptr, *_titleLabel = nullptr;
  const RewardItem* _reward = nullptr;
  PersistentDateTime* _time = nullptr;
  bool _isInited = false;
  engine::Subscription _click, _tick;
};

}  // namespace game
