#pragma once
// Settings asset "CurrencyReferences": each currency's icon (a picture path the
// UI loads) and its colour.
#include <string>

#include "engine/core/Color.hpp"
#include "game/foundation/SingletonAsset.hpp"
#include "game/catalogs/CurrencyType.hpp"
#include "game/data/SerializableDictionary.hpp"

namespace game {

class CurrencyReferences : public SingletonAsset<CurrencyReferences> {
 public:
  static constexpr AssetAttribute Asset{"Settings", "CurrencyReferences", "json"};

  SerializableDictionary<CurrencyType, std::string> Items;

  CurrencyReferences();
  void Visit(engine::Archive& a) override { a.Field("Items", Items); }

  // The icon of a currency; empty when it has none.
  std::string GetIcon(CurrencyType type) const;
  // Soft and hard have their own colours; anything else is white.
  engine::Color GetCurrencyColor(CurrencyType type) const;

 private:
  engine::Color _softColor;
  engine::Color _hardColor;
};

}  // namespace game
