/*
 * Changes the profile's currency amounts and formats them for display. TrySpend and TryAdd both
 * get the persisted amount from Find(), compute in 64 bits and write back through Store(), the one
 * place that narrows the result to 32 bits.
 */
#include "game/data/CurrenciesHelper.hpp"

#include <algorithm>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "game/data/EnumText.hpp"
#include "game/data/TextAtlasNames.hpp"
#include "game/data/UserData.hpp"

namespace game {
namespace {

// Looked up on every call, so a new UserData.Init (a new profile) is followed.
using AmountOf = PersistentInt& (UserData::*)();
// Maps a currency to the UserData accessor of its amount, not to the amount itself. A currency
// without an entry here can be neither spent nor added.
const std::map<CurrencyType, AmountOf> _currencies{
    {CurrencyType::Soft, &UserData::SoftAmount},
    {CurrencyType::Hard, &UserData::HardAmount},
};

// Sums are made in 64 bits and kept to the 32-bit range rather than wrapping.
void Store(PersistentInt& amount, std::int64_t value) {
  // For example, 2147483647 plus 1 is 2147483648 in 64 bits and is stored as 2147483647.
  amount.SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

PersistentInt* CurrenciesHelper::Find(CurrencyType type) {
  const auto found = _currencies.find(type);
  if (found == _currencies.end()) return nullptr;
  UserData& user = UserData::Instance();
  // Checked before the accessor runs, so no amount is touched until a profile is loaded.
  if (!user.IsInitialized()) {
    engine::log::Error("[CurrenciesHelper::Find] UserData is not initialized");
    return nullptr;
  }
  // The pointer refers to an amount held by UserData, so use it at once and do not keep it across
  // a new Init.
  return &(user.*(found->second))();
}

bool CurrenciesHelper::TrySpend(CurrencyType type, std::int32_t value) {
  PersistentInt* amount = Find(type);
  // Null covers two cases: a type without an entry, and user data that is not initialised, which
  // Find() has already logged.
  if (!amount) {
    engine::log::Error("[CurrenciesHelper::TrySpend] Currency type '{0}' not defined!", EnumText(type));
    return false;
  }
  // Spending the exact amount is allowed: 250 of 250 leaves 0. With 249 nothing is stored and the
  // caller gets false.
  if (amount->Value() >= value) {
    Store(*amount, static_cast<std::int64_t>(amount->Value()) - value);
    return true;
  }
  engine::log::Info("[CurrenciesHelper::TrySpend] Currency type '{0}' not enough!", EnumText(type));
  return false;
}

bool CurrenciesHelper::TryAdd(CurrencyType type, std::int32_t value) {
  PersistentInt* amount = Find(type);
  if (!amount) {
    engine::log::Error("[CurrenciesHelper::TryAdd] Currency type '{0}' not defined!", EnumText(type));
    return false;
  }
  // Widened before the addition, because a sum of two 32-bit numbers can overflow.
  Store(*amount, static_cast<std::int64_t>(amount->Value()) + value);
  return true;
}

std::string CurrenciesHelper::GetCurrencyText(CurrencyType type, std::int32_t value) {
  return fmt::format("{0} {1}", TextAtlasNames::GetCurrencyIcon(type), value);
}

}  // namespace game
