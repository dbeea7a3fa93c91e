/*
 * Chooses by a reward's item type how to grant it, describe it or find its icon. ItemId changes
 * meaning with that type: a currency type, a car id, or nothing for no-ads. The header's templates
 * convert other reward kinds to CommonReward and end up in these same switches, so a new item type
 * needs a case in all three.
 */
#include "game/data/RewardsHelper.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "game/data/CurrenciesHelper.hpp"
#include "game/data/CurrencyReferences.hpp"
#include "game/data/EconomyServices.hpp"
#include "game/data/EnumText.hpp"
#include "game/data/SpriteReferences.hpp"
#include "game/data/UserData.hpp"
#include "game/localization/LocalizationController.hpp"

namespace game {

// UserData::Init must have run before a car or no-ads is granted, because the accessors used here
// dereference pointers that Init creates.
void RewardsHelper::AddReward(const CommonReward& reward) {
  switch (reward.ItemType) {
    case ItemType::Currency:
      CurrenciesHelper::TryAdd(static_cast<CurrencyType>(reward.ItemId), reward.ItemsCount);
      return;
    case ItemType::Car:
      // The count is ignored: a car is either owned or not, and granting an owned one sets true
      // again.
      UserData::Instance().PurchasedCars().Set(reward.ItemId, true);
      return;
    case ItemType::NoAds:
      UserData::Instance().HaveNoAds().SetValue(true);
      return;
    default:
      engine::log::Error("[RewardsHelper::AddReward] Item type '{0}' not defined!", EnumText(reward.ItemType));
  }
}

std::string RewardsHelper::GetRewardText(const CommonReward& reward) {
  switch (reward.ItemType) {
    case ItemType::Currency:
      return CurrenciesHelper::GetCurrencyText(static_cast<CurrencyType>(reward.ItemId), reward.ItemsCount);
    case ItemType::Car:
      return fmt::format("{0} #{1}", LocalizationController::Get("ui.car"), reward.ItemId);
    case ItemType::NoAds:
      return LocalizationController::Get("ui.window.premium.benefits.noads");
    default:
      return "Not defined";
  }
}

std::string RewardsHelper::GetRewardIcon(const CommonReward& reward) {
  switch (reward.ItemType) {
    case ItemType::Currency:
      return CurrencyReferences::Instance()->GetIcon(static_cast<CurrencyType>(reward.ItemId));
    case ItemType::Car:
      // Car 3 gives "Cars/Icons/T_Car_3", so icon names have to follow the car ids.
      return fmt::format("Cars/Icons/T_Car_{0}", reward.ItemId);
    case ItemType::NoAds:
      return SpriteReferences::Instance()->NoAds;
    default:
      return {};
  }
}

void RewardsHelper::ShowRewards(const std::vector<CommonReward>& rewards) { EconomyServices::ShowRewards(rewards); }

}  // namespace game
