#pragma once
// Buys a reward of the reward catalog for a price, showing both.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/IPriceable.hpp"

namespace engine {
class UiButton;
class UiImage;
}  // namespace engine

namespace game {

class FormattedLabel;
class PriceLabel;

class RewardButton : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override { _click.Reset(); }

 private:
  SerializablePrice _price;
  std::int32_t _rewardId = 0;
  engine::Ref<engine::UiButton> _button;
  engine::Ref<engine::UiImage> _rewardImage;
  engine::Ref<FormattedLabel> _rewardLabel;
  engine::Ref<PriceLabel> _priceLabel;
  engine::Subscription _click;
};

}  // namespace game
