#pragma once
// Spending and adding the two currencies of the profile. Every change is
// stored at once and raises the amount's Changed.
#include <cstdint>
#include <string>

#include "game/catalogs/CurrencyType.hpp"

namespace game {

class PersistentInt;

class CurrenciesHelper {
 public:
  // False when the type has no amount or the amount is too small (nothing changes).
  static bool TrySpend(CurrencyType type, std::int32_t value);
  // False when the type has no amount. No upper limit, but the amount stops at
  // the largest 32-bit number instead of wrapping.
  static bool TryAdd(CurrencyType type, std::int32_t value);
  // The currency's inline icon, a space, the value: "<sprite name="T_Cash" color=#00FFBF> 250".
  static std::string GetCurrencyText(CurrencyType type, std::int32_t value);

 private:
  // The persisted amount of a currency (UserData must be initialised), or null.
  static PersistentInt* Find(CurrencyType type);
};

}  // namespace game
