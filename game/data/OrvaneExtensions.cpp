/*
 * Builds currency rewards in which ItemId carries the CurrencyType number and ItemsCount the
 * amount.
 */
#include "game/data/OrvaneExtensions.hpp"

#include "game/catalogs/CurrencyType.hpp"

namespace game {
namespace {

constexpr std::int32_t kOuterSoft = 1;
constexpr std::int32_t kOuterHard = 2;

CommonReward Currency(CurrencyType type, std::int32_t amount) {
  return {ItemType::Currency, static_cast<std::int32_t>(type), amount};
}

}  // namespace

CommonReward OrvaneExtensions::AsSoftReward(std::int32_t amount) { return Currency(CurrencyType::Soft, amount); }
CommonReward OrvaneExtensions::AsHardReward(std::int32_t amount) { return Currency(CurrencyType::Hard, amount); }

CommonReward OrvaneExtensions::AsReward(std::int32_t outerItemType, std::int32_t value) {
  switch (outerItemType) {
    case kOuterSoft: return Currency(CurrencyType::Soft, value);
    case kOuterHard: return Currency(CurrencyType::Hard, value);
    // The value is kept even for an unknown type: type 7 with value 50 gives CurrencyType::None
    // with a count of 50.
    default: return Currency(CurrencyType::None, value);
  }
}

}  // namespace game
