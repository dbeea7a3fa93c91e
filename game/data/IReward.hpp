#pragma once
// Anything that can be granted: an item type, an item id (a currency type
// number, a car id) and a count (the amount of a currency). Catalog reward
// records, design-time rewards and rewards made at run time all have these
// members, so the helpers take any of them.
#include <concepts>
#include <cstdint>

#include "engine/core/Archive.hpp"
#include "game/catalogs/ItemType.hpp"

namespace game {

template <class T>
concept IReward = requires(const T& reward) {
  { reward.ItemType } -> std::convertible_to<game::ItemType>;
  { reward.ItemId } -> std::convertible_to<std::int32_t>;
  { reward.ItemsCount } -> std::convertible_to<std::int32_t>;
};

// A reward made at run time.
struct CommonReward {
  game::ItemType ItemType = game::ItemType::None;
  std::int32_t ItemId = 0;
  std::int32_t ItemsCount = 0;

  template <IReward R>
  static CommonReward From(const R& reward) {
    return {reward.ItemType, static_cast<std::int32_t>(reward.ItemId), static_cast<std::int32_t>(reward.ItemsCount)};
  }
  friend bool operator==(const CommonReward&, const CommonReward&) = default;
};

// A reward set at design time, stored with the scene object or settings asset that holds it.
struct SerializableReward : CommonReward {
  void Visit(engine::Archive& a) {
    a.Field("ItemType", ItemType);
    a.Field("ItemId", ItemId);
    a.Field("ItemsCount", ItemsCount);
  }
};

}  // namespace game
