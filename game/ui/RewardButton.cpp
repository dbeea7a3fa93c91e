/*
 * Looks up a catalog reward at start, fills the icon, count and price views, and wires the button
 * so that a click passes BuyHelper the price together with the step that grants the reward. View
 * references left empty are skipped.
 */
#include "game/ui/RewardButton.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/BuyHelper.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/ui/Labels.hpp"

namespace game {

STREETLINE_COMPONENT(RewardButton);

void RewardButton::Visit(engine::Archive& a) {
  a.Field("_price", _price);
  a.Field("_rewardId", _rewardId);
  a.Field("_button", _button);
  a.Field("_rewardImage", _rewardImage);
  a.Field("_rewardLabel", _rewardLabel);
  a.Field("_priceLabel", _priceLabel);
}

void RewardButton::Start() {
  const RewardItem* record = GameCatalogs::Instance().Reward().Items().Find(_rewardId);
  // An unknown id stops here, before the click is subscribed, so the button starts no purchase.
  if (!record) {
    engine::log::Error("[RewardButton::Start] Reward {0} not found", _rewardId);
    return;
  }
  const CommonReward reward = CommonReward::From(*record);
  if (auto* image = _rewardImage.Get()) image->SetSprite(RewardsHelper::GetRewardIcon(reward));
  if (auto* label = _rewardLabel.Get()) label->UpdateText(reward.ItemsCount);
  if (auto* label = _priceLabel.Get()) label->SetPrice(_price);
  if (!_button) _button = GetComponent<engine::UiButton>();
  // The handler holds its own copies of price and reward, because these locals are gone by the
  // time of a click.
  const CommonPrice price = _price;
  if (auto* button = _button.Get())
    _click = button->Clicked.Subscribe([price, reward] { BuyHelper::TryBuy(price, [reward] { RewardsHelper::AddReward(reward); }); });
}

}  // namespace game
