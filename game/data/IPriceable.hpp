#pragma once
// Anything with a price: a price type and, for the two currencies, the amount.
// Catalog records with a price, design-time prices and prices made at run time
// all have these two members, so the helpers take any of them.
#include <concepts>
#include <cstdint>

#include "engine/core/Archive.hpp"
#include "game/catalogs/PriceType.hpp"

namespace game {

template <class T>
concept IPriceable = requires(const T& price) {
  { price.PriceType } -> std::convertible_to<game::PriceType>;
  { price.PriceValue } -> std::convertible_to<std::int32_t>;
};

// A price made at run time.
struct CommonPrice {
  game::PriceType PriceType = game::PriceType::None;
  std::int32_t PriceValue = 0;

  template <IPriceable P>
  static CommonPrice From(const P& price) {
    return {price.PriceType, static_cast<std::int32_t>(price.PriceValue)};
  }
};

// A price set at design time, stored with the scene object or settings asset that holds it.
struct SerializablePrice : CommonPrice {
  void Visit(engine::Archive& a) {
    a.Field("PriceType", PriceType);
    a.Field("PriceValue", PriceValue);
  }
};

}  // namespace game
